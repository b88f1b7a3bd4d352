// The one-click clean pages on their own: the junk rows and their total, the
// task progress pages, the temporary-file estimate and the end pages.

#include "AppPaths.h"
#include "AppStartup.h"
#include "CSkin.h"
#include "CGlobalData.h"
#include "CacheCleanProcessView.h"
#include "ImageCompressionFinshed.h"
#include "JunkCleanScanResultView.h"
#include "KVOneKeyClearModel.h"
#include "KVProgressBarGif.h"
#include "ModalGate.h"
#include "OneKeyClearPageIndex.h"
#include "ProgramGlobals.h"
#include "TaskExecuteView.h"
#include "TaskWidget.h"
#include "TestEnvironment.h"
#include "UrlCatcher.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Takes a whole page or a single row widget. Rows such as wCrashLogs and wPhotoCaches have a
// labelSize of the same name, so for those the search must start at the row.
QString text(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(QLatin1String(name))->text();
}

// The figure is looked up inside the progress bar, since "label" is too common a name to search
// the whole page for.
QString percent(TaskExecuteView& page)
{
    return page.findChild<KVProgressBarGif*>()->findChild<QLabel*>(QStringLiteral("label"))->text();
}

// The size alone is filled in: the junk rows under test work with the number of files and their
// sizes.
ScanResultInfo file(qint64 size)
{
    ScanResultInfo info;
    info.llFileSize = size;
    return info;
}
} // namespace

// Builds the pages, or the one-click model, without a main window or a device. Scan results are
// put straight into CGlobalData and the driver's reports are imitated by calling slots, so the
// tests depend on init() resetting the globals.
class TestOneClickCleanPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
    }
    void init()
    {
        ModalGate::clearAnswers();
        ProgramGlobals::reset();
    }

    void junkRowsFollowTheirKindAndTheTicks()
    {
        ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;
        // One byte under 5 MiB (5 x 1048576 = 5242880), the limit from which crash logs count. The
        // last part of the test uses the limit itself.
        results.obLCrashLogs << file(5242879);
        results.obLPhotoCaches << file(1);
        results.obLItunesCaches << file(1536) << file(1536);
        JunkCleanScanResultView page;
        auto* crash = page.findChild<TaskWidget*>(QStringLiteral("wCrashLogs"));
        auto* photos = page.findChild<TaskWidget*>(QStringLiteral("wPhotoCaches"));
        auto* itunes = page.findChild<TaskWidget*>(QStringLiteral("wiTunesCaches"));
        // Filling the global lists does not change the page. A row takes its files when
        // UpdateResult() is called with its kind.
        QCOMPARE(page.GetCleanAllSize(), quint64(0));
        for (int kind : {eScanCrashLogs, eScanPhotoCaches, eScanItunesCaches})
            page.UpdateResult(kind);
        // Crash logs under 5 MiB count nothing and cannot be ticked.
        QCOMPARE(crash->GetSize(), quint64(0));
        QVERIFY(!crash->GetCheckBoxState());
        QCOMPARE(text(crash, "labelSize"), QStringLiteral("0.00Byte"));
        QCOMPARE(text(photos, "labelSize"), QStringLiteral("1.00Byte"));
        QCOMPARE(text(itunes, "labelSize"), QStringLiteral("3.00KB"));
        // 1 byte of photo cache plus 2 x 1536 bytes of iTunes cache. The crash log adds neither
        // its size nor its file, so the count is 3 and not 4.
        QCOMPARE(page.GetCleanAllSize(), quint64(1 + 3072));
        QCOMPARE(page.GetCleanFileCount(), quint64(3));

        // Kinds that are not junk change nothing.
        results.obLPhotoCaches << file(1000);
        // The 1000 bytes just added act as a marker: if one of these kinds refilled the photo row,
        // its size would become 1001.
        for (int kind : {eScanTempFiles, eScanPhotos, eScanCompressPhotos})
            page.UpdateResult(kind);
        QCOMPARE(photos->GetSize(), quint64(1));
        // Unticking takes the row out of the total; the total of all bits
        // recounts without refilling.
        photos->findChild<QCheckBox*>()->setChecked(false);
        QCOMPARE(page.GetCleanAllSize(), quint64(3072));
        page.UpdateResult(0x3E0);
        // Still the iTunes row alone. A refill would have given the photo row its new size, and a
        // renewed tick would have brought it back into the total.
        QCOMPARE(page.GetCleanAllSize(), quint64(3072));
        QCOMPARE(text(&page, "label_clean_size"), QStringLiteral("3.00KB"));
        itunes->findChild<QCheckBox*>()->setChecked(false);
        // The total follows the tick at once, without a call to UpdateResult(). With nothing left
        // to clean, the clean button is disabled as well.
        QCOMPARE(text(&page, "label_clean_size"), QStringLiteral("0.00Byte"));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->isEnabled());

        // Crash logs of 5 MiB count in full.
        results.obLCrashLogs = {file(5242880)};
        // The limit is inclusive: exactly 5242880 bytes count, and the row is ticked again by the
        // update. The other two rows are still unticked, so the total is this row alone.
        page.UpdateResult(eScanCrashLogs);
        QCOMPARE(text(crash, "labelSize"), QStringLiteral("5.00MB"));
        QVERIFY(crash->GetCheckBoxState());
        QCOMPARE(page.GetCleanAllSize(), quint64(5242880));
    }

    void cleanCountsTheTickedRows()
    {
        ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;
        // Above the 5 MiB limit, so the crash log row can be ticked and counts as a task.
        results.obLCrashLogs << file(6000000);
        results.obLDownloadTempFiles << file(10);
        results.obLItunesCaches << file(20);
        results.obLUserStorageFiles << file(30);
        JunkCleanScanResultView page;
        for (int kind : {eScanCrashLogs, eScanDownloadTemp, eScanItunesCaches, eScanUserStorage})
            page.UpdateResult(kind);
        // Leaves three of the four filled rows ticked.
        page.findChild<TaskWidget*>(QStringLiteral("wStorageFiles"))->findChild<QCheckBox*>()->setChecked(false);
        QSignalSpy next(&page, &JunkCleanScanResultView::onShowJunkCleanProess);
        page.findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.at(0).at(0).toInt(), int(ePageJunkCleaning));
        // One task per ticked row, whatever the number of files in it. The clean is over when that
        // many kinds have ended.
        QCOMPARE(page.m_nClearTaskCount, 3);
    }

    // Covers both ways onto the page. From the quick scan, Back goes to its result without asking;
    // from the page's own scan, leaving would drop that scan, so a question comes first.
    void junkBackLeadsWhereTheUserCameFrom()
    {
        JunkCleanScanResultView page;
        QSignalSpy back(&page, &JunkCleanScanResultView::onBack);
        auto* button = page.findChild<QPushButton*>(QStringLiteral("pushButton_back"));
        g_bIsOneKeyScan = true;
        button->click();
        QCOMPARE(back.takeFirst().at(0).toInt(), int(ePageQuickScanResult));
        // The flag is used up by the first click, which is why the same button asks and leads home
        // from here on.
        QVERIFY(!g_bIsOneKeyScan);
        // Answer 2 keeps the user on the page and no signal is sent. Answer 1, further down,
        // leaves for the home page.
        ModalGate::enqueueResult(2);
        button->click();
        QCOMPARE(back.count(), 0);
        ModalGate::enqueueResult(1);
        button->click();
        QCOMPARE(back.takeFirst().at(0).toInt(), int(ePageHome));
    }

    // "end" is the code the kind finishes with: kOneKeyCleanDone for success, 3 for a failure. The
    // two rows differ in the page reached, not in the size shown or recorded.
    void junkCleanEndsByHowItsKindsEnded_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("finished") << kOneKeyCleanDone << int(ePageJunkDone) << QStringLiteral("300.00Byte")
                                  << QStringLiteral("300");
        // What was removed before the failure is shown and counted.
        QTest::newRow("failed") << 3 << int(ePageJunkStopped) << QStringLiteral("300.00Byte")
                                << QStringLiteral("300");
    }
    // Plays a whole junk clean through the model: tick, start, one progress report, then the end.
    // No driver takes part, so the two reports are made by calling SlotClearCallBack() directly.
    void junkCleanEndsByHowItsKindsEnded()
    {
        QFETCH(int, end);
        QFETCH(int, page);
        QFETCH(QString, figure);
        QFETCH(QString, recorded);
        // The record lies on disk and outlives a run of the tests. Left in place, an earlier
        // figure for dev1 could mix with this one.
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"));
        // The device key becomes the group of the record, read back below as dev1/AllCleanSize. It
        // must be set before the clean ends.
        CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey = QStringLiteral("dev1");
        CGlobalData::GetInstance()->m_obScanResultset.obLUserStorageFiles << file(300);
        KVOneKeyClearModel model;
        auto* junk = qobject_cast<JunkCleanScanResultView*>(model.Page(ePageJunkResult));
        junk->UpdateResult(eScanUserStorage);
        model.SwitchPage(ePageJunkResult);
        junk->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        QCOMPARE(model.CurrentPage(), int(ePageJunkCleaning));
        // One task, so the single end reported below finishes the clean.
        QCOMPARE(junk->m_nClearTaskCount, 1);
        auto* progress = new ScanResultInfo;
        progress->llFileSize = 300;
        // Reports 300 bytes removed. The size has to be counted here, because the end that follows
        // carries no data.
        model.SlotClearCallBack(eScanUserStorage, 18, progress);
        // A failure is told in a box.
        if (end != kOneKeyCleanDone)
            ModalGate::enqueueResult(4);
        model.SlotClearCallBack(eScanUserStorage, end, nullptr);
        // Shows that the failure box did open and took its answer. After a success none was
        // queued.
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        QCOMPARE(model.CurrentPage(), page);
        QCOMPARE(text(model.Page(page), "label_compression_size"), figure);
        QSettings records(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"), QSettings::IniFormat);
        QCOMPARE(records.value(QStringLiteral("dev1/AllCleanSize")).toString(), recorded);
        // A late end of the same clean changes nothing.
        model.SlotClearCallBack(eScanUserStorage, kOneKeyCleanDone, nullptr);
        QCOMPARE(model.CurrentPage(), page);
    }

    // Row i of the lists belongs to the call for photo i + 1. The text counts the photos already
    // finished, the bar includes the one under way: the first of 4 gives "0/4" and 25%. The last
    // would give 100% but is held at 99%, as the run has not ended yet. A count of 0 must give 0%
    // without dividing by it.
    void exportProgressCountsPhotos_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("percents");
        QTest::newRow("4 photos") << 4 << QStringList{"0/4", "1/4", "2/4", "3/4"}
                                  << QStringList{"25%", "50%", "75%", "99%"};
        QTest::newRow("3 photos") << 3 << QStringList{"0/3", "1/3", "2/3"} << QStringList{"33%", "66%", "99%"};
        QTest::newRow("no photo count") << 0 << QStringList{"0/0"} << QStringList{"0%"};
    }
    void exportProgressCountsPhotos()
    {
        QFETCH(int, photos);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, percents);
        TaskExecuteView page(nullptr, ePagePhotoBackup);
        page.SetMaxSize(photos);
        page.SetInitProgressBar();
        for (int i = 0; i < counts.size(); ++i) {
            // Photo numbers start at 1, while the expected lists start at 0.
            page.SetExportData(i + 1);
            QVERIFY2(text(&page, "labelInfo").contains(counts.at(i)), qPrintable(text(&page, "labelInfo")));
            QCOMPARE(percent(page), percents.at(i));
        }
    }

    void compressionProgressShowsTheSaving()
    {
        TaskExecuteView page(nullptr, ePagePhotoCompressing);
        page.SetMaxSize(2);
        page.SetExpressionData(1, 750000);
        // The second argument is the saving so far, not that of one photo. 750000 + 1500000 =
        // 2250000 bytes, and divided by 1048576 that is 2.15 MB. Adding the two calls up would
        // show 2.86 MB.
        page.SetExpressionData(2, 750000 + 1500000);
        QVERIFY(text(&page, "labelInfo").contains(QStringLiteral("2.15MB")));
        // Photo 2 of 2 would be 100%, but the bar stops at 99% here too.
        QCOMPARE(percent(page), QStringLiteral("99%"));
    }

    // Export and compression share one stopped page, while the junk clean has its own.
    void stopOnATaskPageAsksNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("next");
        QTest::newRow("junk") << int(ePageJunkCleaning) << int(ePageJunkStopped);
        QTest::newRow("export") << int(ePagePhotoBackup) << int(ePageCompressStopped);
        QTest::newRow("compression") << int(ePagePhotoCompressing) << int(ePageCompressStopped);
    }
    void stopOnATaskPageAsksNothing()
    {
        QFETCH(int, index);
        QFETCH(int, next);
        TaskExecuteView page(nullptr, OneKeyClearPageIndex(index));
        QSignalSpy cancel(&page, &TaskExecuteView::onClickedCancel);
        // No answer is queued for this click, as these pages stop without a question, unlike the
        // temporary-file page.
        page.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(cancel.at(0).at(0).toInt(), next);
    }

    // The estimate starts at 5 minutes plus one for each GiB free, so 10 GiB gives 15, and a tick
    // takes one minute off. Under 1 GiB, or with free space -1 for no device, it starts at 5. Five
    // ticks from there would reach 0, but the page keeps showing 1 minute.
    void temporaryFileEstimate_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<quint64>("minutes");
        const qint64 gib = 1073741824LL;
        QTest::newRow("10 GiB, start") << 10 * gib << 0 << quint64(15);
        QTest::newRow("10 GiB, a minute on") << 10 * gib << 1 << quint64(14);
        QTest::newRow("10 GiB, nine minutes on") << 10 * gib << 9 << quint64(6);
        // The re-read finds no device here: free -1 gives no more than 5.
        QTest::newRow("10 GiB, down to 5") << 10 * gib << 10 << quint64(5);
        QTest::newRow("under 1 GiB") << gib / 2 << 0 << quint64(5);
        QTest::newRow("no device") << qint64(-1) << 0 << quint64(5);
        QTest::newRow("no device, at 0") << qint64(-1) << 5 << quint64(1);
    }
    void temporaryFileEstimate()
    {
        QFETCH(qint64, free);
        QFETCH(int, ticks);
        QFETCH(quint64, minutes);
        // Set before the page is built and its timer reset, because the estimate starts from this
        // value.
        CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace = free;
        CacheCleanProcessView page;
        page.ResetTimer();
        // Calls the timer's slot directly, so minutes of the countdown pass without waiting.
        for (int i = 0; i < ticks; ++i)
            page.SlotTimerOut();
        // Stopped before the comparisons, so that no real tick can change the figure between them.
        page.StopTimer();
        QCOMPARE(page.CleanTime(), minutes);
        QCOMPARE(text(&page, "lbTime"), QStringLiteral("About %1 Minute(s)").arg(minutes));
    }

    // Stop asks first on this page. Answer 2 lets the clean go on and sends nothing; answer 1
    // sends the stopped page as the next one.
    void temporaryFileStopAsks()
    {
        CacheCleanProcessView page;
        QSignalSpy cancel(&page, &CacheCleanProcessView::onClickedCancel);
        auto* stop = page.findChild<QPushButton*>(QStringLiteral("btnStop"));
        ModalGate::enqueueResult(2);
        stop->click();
        QCOMPARE(cancel.count(), 0);
        ModalGate::enqueueResult(1);
        stop->click();
        QCOMPARE(cancel.count(), 1);
        QCOMPARE(cancel.at(0).at(0).toInt(), int(ePageTempStopped));
    }

    // Rows are named after the page index they build. "figure" is the label's text before a run
    // has reported a size, and "figureShown" says whether the label is visible at all: pages 21
    // and 27 finish an export and hide it. Of these pages, 31 alone offers Continue.
    void endPageVariants_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("figureShown");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("promotion");
        QTest::addColumn<bool>("animation");
        QTest::addColumn<bool>("continueShown");
        const QString done = QStringLiteral("Congratulations! Cleanup completed.");
        const QString released = QStringLiteral("has been released!");
        QTest::newRow("6") << 6 << done << released << QString() << true << QString() << false << true << false;
        QTest::newRow("7") << 7 << "Cleanup stopped!" << released << "0.00Byte" << true << QString() << false << false << false;
        QTest::newRow("9") << 9 << done << released << QString() << true << QString() << false << true << false;
        QTest::newRow("10") << 10 << "Cleanup stopped!" << released << "0.00Byte" << true << QString() << false << false << false;
        QTest::newRow("15") << 15 << done << released << "0.00Byte" << true << "Open Backup Folder" << false << true << false;
        QTest::newRow("16") << 16 << "Compression stopped!" << released << "0.00Byte" << true << "Open Export Folder"
                            << false << false << false;
        QTest::newRow("20") << 20 << "Congratulations! Deleted successfully." << released << QString() << true
                            << "Open Export Folder" << false << true << false;
        QTest::newRow("21") << 21 << "Congratulations! Exported successfully." << released << QString() << false
                            << "Open Export Folder" << false << true << false;
        QTest::newRow("23") << 23 << "There is no large file to be deleted on your device." << "has been released."
                            << QString() << false << QString() << true << false << false;
        QTest::newRow("27") << 27 << "Congratulations! Exported successfully." << QString() << QString() << false
                            << "Open Export Folder" << true << true << false;
        QTest::newRow("28") << 28 << "Congratulations! Deleted successfully." << "has been released." << "10.00MB"
                            << true << "Open Backup Folder" << true << true << false;
        QTest::newRow("31") << 31 << "All selected apps have been removed." << released << "10.00MB" << true
                            << QString() << false << true << true;
    }
    void endPageVariants()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(QString, result);
        QFETCH(QString, figure);
        QFETCH(bool, figureShown);
        QFETCH(QString, link);
        QFETCH(bool, promotion);
        QFETCH(bool, animation);
        QFETCH(bool, continueShown);
        // The index passed to the constructor is what selects the variant: title, figure, link,
        // promotion and buttons all follow from it.
        ImageCompressionFinshed page(nullptr, OneKeyClearPageIndex(index));
        // isVisible() is false for any child of a hidden widget, so the page must be shown before
        // the checks below mean anything.
        page.show();
        QCOMPARE(text(&page, "label_row1"), title);
        QCOMPARE(text(&page, "label_result_text"), result);
        QCOMPARE(text(&page, "label_compression_size"), figure);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("label_compression_size"))->isVisible(), figureShown);
        // An empty "link" means that the label must have no text. Otherwise a part of the text is
        // compared, as the label may hold markup around the words.
        if (link.isEmpty())
            QVERIFY(text(&page, "label_open_backup_folder").isEmpty());
        else
            QVERIFY(text(&page, "label_open_backup_folder").contains(link));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("lbHarvell"))->isVisible(), promotion);
        // A label without an animation has no movie, so the pointer alone tells the two kinds of
        // page apart.
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("label"))->movie() != nullptr, animation);
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("pushButton_continue"))->isVisible(), continueShown);
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("label_2"))->isVisible());
    }

    // This page shows the saving of a compression, 75% of the sizes handed to it: 3 x 100 gives
    // 225. EndUpdate() closes the sum, so the next size starts from zero: 4 gives 3, not 228.
    void endPageRunningTotal()
    {
        ImageCompressionFinshed page(nullptr, ePageCompressDone);
        for (int i = 0; i < 3; ++i)
            page.UpdateClearedSize(100);
        page.EndUpdate();
        QCOMPARE(text(&page, "label_compression_size"), QStringLiteral("225.00Byte"));
        page.UpdateClearedSize(4);
        page.EndUpdate();
        QCOMPARE(text(&page, "label_compression_size"), QStringLiteral("3.00Byte"));
    }

    // Done leads to the quick-scan result while the flag is set and clears it, so the second click
    // on the same page leads home.
    void endPageDoneLeadsWhereTheUserCameFrom()
    {
        ImageCompressionFinshed page(nullptr, ePageJunkDone);
        QSignalSpy end(&page, &ImageCompressionFinshed::onShowEndView);
        auto* done = page.findChild<QPushButton*>(QStringLiteral("pushButton_done"));
        g_bIsOneKeyScan = true;
        done->click();
        QCOMPARE(end.takeFirst().at(0).toInt(), int(ePageQuickScanResult));
        QVERIFY(!g_bIsOneKeyScan);
        done->click();
        QCOMPARE(end.takeFirst().at(0).toInt(), int(ePageHome));
        // Continue uses another signal than Done, so the model can tell going on with the app list
        // from ending the task.
        ImageCompressionFinshed apps(nullptr, ePageAppRemoved);
        QSignalSpy next(&apps, &ImageCompressionFinshed::onShowNextView);
        apps.findChild<QPushButton*>(QStringLiteral("pushButton_continue"))->click();
        QCOMPARE(next.takeFirst().at(0).toInt(), int(ePageAppList));
    }

    // The share buttons and the promotion link open the addresses of
    // config.ini only when they are web pages, as the Help menu's links.
    void configuredAddressesAreWebPagesOnly_data()
    {
        // "opened" is true for http and https addresses that name a host. Blanks around an address
        // are dropped first; other schemes, and https without a host, open nothing.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://share.example/page?u=1" << true;
        QTest::newRow("http, blanks around") << "  http://share.example/p  " << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("smb") << "smb://host/share" << false;
        QTest::newRow("no host") << "https:///path" << false;
    }

    void configuredAddressesAreWebPagesOnly()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // Three share buttons and the promotion link, one key for each of the four slots called
        // below.
        const char* const keys[] = {"FacebookShare", "TwitterShare", "GoogleShare", "HarvellLink"};
        {
            // The inner block ends the life of this QSettings object, which writes config.ini to
            // disk before the page looks for its addresses.
            QSettings config(AppPaths::executableDir() + QStringLiteral("/config.ini"), QSettings::IniFormat);
            for (const char* key : keys)
                config.setValue(QStringLiteral("OneClick/") + QLatin1String(key), address);
        }
        // The schemes that must be refused are listed too, so that an attempt to open one is
        // caught and counted.
        UrlCatcher urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                         QStringLiteral("javascript"), QStringLiteral("smb")});
        ImageCompressionFinshed page(nullptr, ePageCompressDone);
        page.SLOT_facebookShare();
        page.SLOT_twitterShare();
        page.SLOT_googleShare();
        page.slotHarvellLink();
        // Four slots are called, so either all four addresses open or none does.
        QCOMPARE(urls.urls.size(), opened ? 4 : 0);
        for (const QUrl& url : urls.urls)
            QCOMPARE(url, QUrl(address.trimmed()));
        // Removed again because folderLinkOpensTheExportFolder() relies on there being no
        // configured address for the promotion link.
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/config.ini"));
    }

    // The link prefers the export folder and falls back to the backup folder while the export
    // folder does not exist. Both cases run on one page, so the target is worked out at the click
    // and not when setExpendDir() is called.
    void folderLinkOpensTheExportFolder()
    {
        UrlCatcher urls;
        const QString backup = gSkin.GetBackupPath();
        QDir().mkpath(backup);
        ImageCompressionFinshed page(nullptr, ePagePhotoExported);
        page.setExpendDir(QStringLiteral("dev1/Export"));
        auto* link = page.findChild<QLabel*>(QStringLiteral("label_open_backup_folder"));
        // Emits the label's signal by hand in place of a mouse click. At this point dev1/Export
        // has not been created by the test, so the backup folder is expected.
        emit link->linkActivated(QStringLiteral("#"));
        QCOMPARE(urls.urls.value(0), QUrl::fromLocalFile(backup));
        // From here on the folder exists, and the same link must lead into it.
        QDir().mkpath(backup + QStringLiteral("/dev1/Export"));
        emit link->linkActivated(QStringLiteral("#"));
        QCOMPARE(urls.urls.value(1), QUrl::fromLocalFile(QDir(backup).filePath(QStringLiteral("dev1/Export"))));
        // No address is configured for the promotion link: nothing opens.
        emit page.findChild<QLabel*>(QStringLiteral("lbHarvell"))->linkActivated(QStringLiteral("#"));
        // Still the two folder openings: the promotion link added none.
        QCOMPARE(urls.urls.size(), 2);
    }
};

TIDRA_TEST_MAIN(TestOneClickCleanPages)
#include "tst_oneclickcleanpages.moc"
