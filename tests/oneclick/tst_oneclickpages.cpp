// The one-click pages on their own: the home page's record lines, the
// quick-scan result's figures, the scan page, the page table of the model
// and the spare banner widgets.

#include "AppPaths.h"
#include "AppStartup.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "KVOneKeyClearModel.h"
#include "KVStyleProgressBar.h"
#include "KVStyleScanProcessView.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "ProgramGlobals.h"
#include "ScanProcessWidget.h"
#include "TaskHeadWidget.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Writes to the process-wide singleton, so the values last beyond the calling test. Tests call it
// before building the page that reads them, and the key has to equal a section name in
// CleanSizeConfig.ini for a record to be found.
void setDevice(const QString& key, qint64 total, qint64 free)
{
    DEVICE_DETAIL_INFO& device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    device.strDeviceName = QStringLiteral("Page Phone");
    device.strDeviceModel = QStringLiteral("iPhone 11");
    device.strDeviceKey = key;
    device.llTotalSpace = total;
    device.llFreeSpace = free;
}

// Replaces the whole file beside the executable. The QFile closes when the function returns, which
// flushes the text to disk before a page built afterwards reads it.
void writeCleanRecords(const QByteArray& text)
{
    QFile file(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Searches all levels below the page. The label must exist, since the result is used without a
// null check.
QString text(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(QLatin1String(name))->text();
}
} // namespace

// The pages are built directly, without a main window or a phone. Their input comes from the
// global device details, the global scan result and the ini file, and their output is read from
// labels and signal spies.
class TestOneClickPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
    }
    // Runs before each test function and each data row, so neither a queued answer nor changed
    // program state carries over from the one before.
    void init()
    {
        ModalGate::clearAnswers();
        ProgramGlobals::reset();
    }
    // A leftover answer means that a dialog the test prepared for never opened, so the test fails
    // even if its own checks passed.
    void cleanup()
    {
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }

    void homeShowsTheDevicesLastClean_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("size");
        QTest::newRow("record") << QByteArray("[dev1]\nLastAllCleanDate=05-04-2026 10:11:12\nAllCleanSize=2097152\n"
                                              "LastDevUsedSpaceSize=0\n")
                                << QStringLiteral("05-04-2026 10:11:12") << QStringLiteral("2.00MB");
        // The unit changes above 1024, not at it: 1048576 bytes are exactly 1024 KB and stay in
        // KB, while the 2097152 of the row above become 2.00MB.
        QTest::newRow("one MiB") << QByteArray("[dev1]\nLastAllCleanDate=01-02-2026 00:00:01\nAllCleanSize=1048576\n")
                                 << QStringLiteral("01-02-2026 00:00:01") << QStringLiteral("1024.00KB");
        QTest::newRow("no record") << QByteArray("[other]\nLastAllCleanDate=05-04-2026 10:11:12\nAllCleanSize=5\n")
                                   << QStringLiteral("None") << QStringLiteral("0.00Byte");
        QTest::newRow("no file") << QByteArray() << QStringLiteral("None") << QStringLiteral("0.00Byte");
        // The section is matched with its case, so DEV1 is not the record of dev1 and the page
        // falls back to its texts for no record.
        QTest::newRow("key differing in case") << QByteArray("[DEV1]\nLastAllCleanDate=05-04-2026 10:11:12\nAllCleanSize=9\n")
                                               << QStringLiteral("None") << QStringLiteral("0.00Byte");
        // The date is shown as stored, without being parsed, whereas a size that is not a number
        // counts as 0.
        QTest::newRow("size not a number") << QByteArray("[dev1]\nLastAllCleanDate=x\nAllCleanSize=many\n")
                                           << QStringLiteral("x") << QStringLiteral("0.00Byte");
    }
    void homeShowsTheDevicesLastClean()
    {
        QFETCH(QByteArray, records);
        QFETCH(QString, date);
        QFETCH(QString, size);
        // Removed for each row because the previous row may have left its file behind; the row
        // without records needs the file to be really absent.
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"));
        if (!records.isEmpty())
            writeCleanRecords(records);
        setDevice(QStringLiteral("dev1"), 64000000000LL, 40000000000LL);
        OneKeyCleanView home;
        home.show();
        QCOMPARE(text(&home, "labelDate2"), date);
        QCOMPARE(text(&home, "labelSize2"), size);
    }

    // With 64000000000 bytes in total and 60000000000 free, 4000000000 are used, below the fifth
    // of 12800000000. The click must then end in the message and emit no scan signal.
    void homeTempFilesWithNothingToCleanOnlySaysSo()
    {
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"));
        // Used space under a fifth of the total: nothing to clean.
        setDevice(QStringLiteral("dev1"), 64000000000LL, 60000000000LL);
        OneKeyCleanView home;
        home.show();
        QSignalSpy cache(&home, &OneKeyCleanView::onScanCache);
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        home.findChild<QPushButton*>(QStringLiteral("pushButton_Temporary"))->click();
        QCOMPARE(seen.text, QStringLiteral("Scan completed! No need for further cleaning."));
        QCOMPARE(cache.count(), 0);
    }

    // The second click arrives while the first request stands and must add nothing, so the count
    // stays at 1. The signal's first argument is the index of the page to show.
    void quickScanIsRequestedOncePerClick()
    {
        OneKeyCleanView home;
        home.show();
        QSignalSpy next(&home, &OneKeyCleanView::ShowNextView);
        auto* button = home.findChild<QPushButton*>(QStringLiteral("pushButton"));
        button->click();
        button->click();
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.at(0).at(0).toInt(), int(ePageQuickScan));
    }

    // The rows sit on both sides of the unit change: 1024 is still given in bytes, while 1025 /
    // 1024 is about 1.001 and becomes 1.00KB. The column type has to be the one named in QFETCH,
    // or the fetch fails.
    void releasedFigureShowsSizeTexts_data()
    {
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << qulonglong(0) << QStringLiteral("0.00Byte");
        QTest::newRow("1024") << qulonglong(1024) << QStringLiteral("1024.00Byte");
        QTest::newRow("1025") << qulonglong(1025) << QStringLiteral("1.00KB");
        QTest::newRow("1536") << qulonglong(1536) << QStringLiteral("1.50KB");
        QTest::newRow("1 MiB") << qulonglong(1048576) << QStringLiteral("1024.00KB");
        QTest::newRow("5 GiB") << qulonglong(5368709120ULL) << QStringLiteral("5.00GB");
    }
    void releasedFigureShowsSizeTexts()
    {
        QFETCH(qulonglong, bytes);
        QFETCH(QString, shown);
        OneKeyCleanResultView result;
        result.UpdateClearSize(bytes, 0);
        QCOMPARE(text(&result, "labelFreeSize_2"), shown);
    }

    // The second argument chooses between adding (1) and replacing (0). Two additions of 1000 to 0
    // give 2000, and 2000 / 1024 is 1.95KB. The last call must drop that sum: adding 500 to it
    // would show 2.44KB instead of 500.00Byte.
    void releasedFigureAddsOrReplaces()
    {
        OneKeyCleanResultView result;
        result.UpdateClearSize(0, 0);
        result.UpdateClearSize(1000, 1);
        result.UpdateClearSize(1000, 1);
        QCOMPARE(text(&result, "labelFreeSize_2"), QStringLiteral("1.95KB"));
        result.UpdateClearSize(500, 0);
        QCOMPARE(text(&result, "labelFreeSize_2"), QStringLiteral("500.00Byte"));
    }

    void resultRowsFollowTheirKind()
    {
        // A reference to the global result, emptied here and again at the end so that the files
        // added below do not reach other tests.
        ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;
        results = ScanResultset();
        OneKeyCleanResultView result;
        // The rows reuse child names such as label and pushButton, so each lookup starts from the
        // row's own widget instead of the page.
        auto* junk = result.findChild<QWidget*>(QStringLiteral("widgetJunkClean"));
        auto* junkButton = junk->findChild<QPushButton*>(QStringLiteral("pushButton"));
        QVERIFY(!junkButton->isEnabled());
        // A junk answer while the other junk kinds found nothing yet.
        ScanResultInfo file;
        file.llFileSize = 1;
        results.obLPhotoCaches << file;
        // Adding to the list changes nothing on the page by itself; this call makes the row read
        // it again. One file of 1 byte is enough to enable the button.
        result.UpdateResultInfo(eScanPhotoCaches);
        QCOMPARE(text(junk, "label"), QStringLiteral("1.00Byte"));
        QVERIFY(junkButton->isEnabled());
        QCOMPARE(junkButton->text(), QStringLiteral("Clean"));
        QSignalSpy open(&result, &OneKeyCleanResultView::ShowJunkView);
        junkButton->click();
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toInt(), int(ePageJunkResult));
        // Compressible photos change no row; the headline is the rows' sum.
        results.obLCompressPhotos << file << file;
        result.UpdateResultInfo(eScanCompressPhotos);
        // The two photos of 1 byte each would bring the headline to 3.00Byte if they were counted;
        // it has to stay at the junk row's 1 byte.
        QCOMPARE(text(&result, "label"), QStringLiteral("1.00Byte"));
        // Temporary files with nothing to clean.
        auto* temp = result.findChild<QWidget*>(QStringLiteral("widgetCacheClean"));
        QCOMPARE(text(temp, "label"), QStringLiteral("Too few temporary files on your iPhone to clean."));
        // The page is never shown in this test, so isVisible() would be false for every child.
        // isHidden() tells whether this label was itself hidden.
        QVERIFY(temp->findChild<QLabel*>(QStringLiteral("labelValue"))->isHidden());
        QVERIFY(!temp->findChild<QPushButton*>(QStringLiteral("pushButton"))->isEnabled());
        results = ScanResultset();
    }

    // Answer 2 keeps the result open and emits nothing; answer 1 lets the page go and names the
    // home page as its target. Each answer is set just before the click that uses it up.
    void backFromTheResultAsks()
    {
        OneKeyCleanResultView result;
        QSignalSpy home(&result, &OneKeyCleanResultView::onBackHome);
        auto* back = result.findChild<QPushButton*>(QStringLiteral("pushButton"));
        answerMessageBox(2);
        back->click();
        QCOMPARE(home.count(), 0);
        answerMessageBox(1);
        back->click();
        QCOMPARE(home.count(), 1);
        QCOMPARE(home.at(0).at(0).toInt(), int(ePageHome));
    }

    // The device set in the test has 64000000000 - 10000000000 = 54000000000 bytes used, for which
    // 18 minutes are expected. The other row expects 5, which does not follow the device's
    // figures.
    void scanEstimate_data()
    {
        QTest::addColumn<bool>("fromUsedSpace");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("used space") << true << QStringLiteral("18");
        QTest::newRow("fixed") << false << QStringLiteral("5");
    }
    void scanEstimate()
    {
        QFETCH(bool, fromUsedSpace);
        QFETCH(QString, minutes);
        setDevice(QStringLiteral("dev1"), 64000000000LL, 10000000000LL);
        KVStyleScanProcessView scan(QString(), nullptr, ePageQuickScan);
        scan.scanCallBackNotify();
        if (fromUsedSpace)
            scan.ProgressChangeView();
        else
            scan.ProgressInitView();
        // The spaces around the number make it match as a whole word; without them an estimate of
        // 15 would also pass for 5.
        QVERIFY(text(&scan, "label_time").contains(QLatin1Char(' ') + minutes + QLatin1Char(' ')));
    }

    // The slot takes a name, a size and the page it is meant for. Ordinary names add their size to
    // the total, while certain pairs of name and value are markers, which count only when the page
    // given is the receiver itself.
    void scanPageAddsItemsAndAnswersOnlyItsOwnMarkers()
    {
        KVStyleScanProcessView quick(QString(), nullptr, ePageQuickScan);
        KVStyleScanProcessView apps(QString(), nullptr, ePageAppScan);
        quick.show();
        quick.scanCallBackNotify();
        QVERIFY(text(&quick, "label_AllFileSize").contains(QStringLiteral("0.00Byte")));
        QVERIFY(text(&quick, "label_AllFileSize").contains(QStringLiteral("   more can be freed up")));
        quick.slotOneKeyScanProcess(QStringLiteral("a.tmp"), 1000, &quick);
        quick.slotOneKeyScanProcess(QStringLiteral("<b>b.tmp</b>"), 1048, &quick);
        // 1000 + 1048 is 2048 bytes, so 2.00KB. The check retries while events run, since the
        // label need not be up to date when the slot returns.
        QTRY_VERIFY(text(&quick, "label_AllFileSize").contains(QStringLiteral("2.00KB")));
        // A file name may contain tags. It has to appear letter by letter, which the plain text
        // format ensures; with automatic detection the label would render it as bold text.
        QCOMPARE(text(&quick, "scanFileName"), QStringLiteral("<b>b.tmp</b>"));
        QCOMPARE(quick.findChild<QLabel*>(QStringLiteral("scanFileName"))->textFormat(), Qt::PlainText);

        // A lock marker of another page, or with another value, asks nothing.
        quick.slotOneKeyScanProcess(QStringLiteral("DEVICE-LOCK"), 101, &apps);
        // With the value 100 this is no marker but an ordinary item, so its 100 bytes are added.
        // The 101 sent for the other page adds nothing, and the sum is 2148.
        quick.slotOneKeyScanProcess(QStringLiteral("DEVICE-LOCK"), 100, &quick);
        QCOMPARE(quick.FoundSize(), quint64(1000 + 1048 + 100));

        QSignalSpy quickNext(&quick, &KVStyleScanProcessView::ShowNextView);
        QSignalSpy appsNext(&apps, &KVStyleScanProcessView::ShowNextView);
        // The same marker is sent three times. Meant for another page it is ignored; the app page,
        // which found nothing, goes to the home page; the quick scan, with 2148 bytes found, goes
        // to its result and sets its total back to 0.
        quick.slotOneKeyScanProcess(QStringLiteral("VIEWRETURN"), -101, &apps);
        apps.slotOneKeyScanProcess(QStringLiteral("VIEWRETURN"), -101, &apps);
        QCOMPARE(quickNext.count(), 0);
        QCOMPARE(appsNext.count(), 1);
        QCOMPARE(appsNext.at(0).at(0).toInt(), int(ePageHome));
        quick.slotOneKeyScanProcess(QStringLiteral("VIEWRETURN"), -101, &quick);
        QCOMPARE(quickNext.count(), 1);
        QCOMPARE(quickNext.at(0).at(0).toInt(), int(ePageQuickScanResult));
        QCOMPARE(quick.FoundSize(), quint64(0));
    }

    // Every progress page keeps the phone icon and Stop beside its task text
    // and bar, on one band, as the scan pages do.
    void progressBandHoldsIconAndStop_data()
    {
        // The pages use different object names for the same parts, so each row carries its own.
        // The large file export row has no Stop name, and there only the icon is checked.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("stop");
        QTest::newRow("junk scan") << int(ePageJunkScan) << "widgetPro" << "labelImageMini" << "btnStop";
        QTest::newRow("junk cleaning") << int(ePageJunkCleaning) << "widgetPro" << "labelImageMini" << "pushButton";
        QTest::newRow("temporary files") << int(ePageTempCleaning) << "lbProcess" << "lbIcon" << "btnStop";
        QTest::newRow("photo backup") << int(ePagePhotoBackup) << "widgetPro" << "labelImageMini" << "pushButton";
        QTest::newRow("photo compressing") << int(ePagePhotoCompressing) << "widgetPro" << "labelImageMini"
                                           << "pushButton";
        QTest::newRow("large file export") << int(ePageLargeFileExporting) << "widgetPro" << "labelImageMini"
                                           << QString();
    }
    void progressBandHoldsIconAndStop()
    {
        QFETCH(int, index);
        QFETCH(QString, bar);
        QFETCH(QString, icon);
        QFETCH(QString, stop);
        KVOneKeyClearModel model;
        // The checks below are in pixels, so the window gets a fixed size before it is shown.
        model.resize(878, 620);
        model.show();
        model.SwitchPage(index);
        QWidget* page = model.Page(index);
        QVERIFY(QTest::qWaitForWindowExposed(&model));
        // Carries out layout requests still waiting in the event queue; otherwise positions could
        // be measured before the widgets have reached their final places.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The widgets may have different parents, so their rectangles are mapped to the page
        // before they are compared.
        const auto place = [page](QWidget* widget) { return QRect(widget->mapTo(page, QPoint()), widget->size()); };
        auto* info = page->findChild<QLabel*>(QStringLiteral("labelInfo"));
        auto* barWidget = page->findChild<QWidget*>(bar);
        QVERIFY(info && barWidget);
        // The bar as drawn: its thin strips where it has them.
        QRect barRect;
        // Joins the visible labels of at most 8 pixels in height into one rectangle. The bar
        // widget can be taller than what it draws, and its full height would make the band too
        // generous. Without such strips the whole widget is used.
        for (QLabel* strip : barWidget->findChildren<QLabel*>()) {
            if (strip->isVisible() && strip->height() <= 8)
                barRect |= place(strip);
        }
        if (barRect.isNull())
            barRect = place(barWidget);
        // The task text stands right above its bar, as on the scan page.
        QVERIFY2(barRect.top() - place(info).bottom() <= 36,
                 qPrintable(QStringLiteral("text ends at %1, bar starts at %2").arg(place(info).bottom()).arg(barRect.top())));
        // The band runs from 4 pixels above the text to 4 below the bar. With text starting at 500
        // and a bar ending at 540, a centre from 496 to 544 passes. Centres are compared, not
        // edges, so an icon taller than the band is allowed.
        const int top = place(info).top() - 4;
        const int bottom = barRect.bottom() + 4;
        QStringList besides{icon};
        if (!stop.isEmpty())
            besides << stop;
        for (const QString& name : besides) {
            auto* widget = page->findChild<QWidget*>(name);
            QVERIFY2(widget && widget->isVisible(), qPrintable(name));
            const int centre = place(widget).center().y();
            QVERIFY2(centre >= top && centre <= bottom,
                     qPrintable(QStringLiteral("%1 centred at %2, the text and bar span %3 to %4")
                                    .arg(name).arg(centre).arg(top).arg(bottom)));
        }
    }

    // Goes through every index below ePageCount, so a page added later is covered too and must be
    // listed here if isShowResult() is to be true for it. An index equal to the count has no page
    // and gives a null pointer.
    void resultPagesAreTheOnesThatAskBeforeLeaving()
    {
        KVOneKeyClearModel model;
        const QList<int> results{ePageQuickScanResult, ePageJunkResult, ePagePhotoResult,
                                 ePagePhotoBrowse, ePageLargeFileList, ePageAppList};
        for (int index = 0; index < ePageCount; ++index) {
            model.SwitchPage(index);
            QCOMPARE(model.CurrentPage(), index);
            QCOMPARE(model.isShowResult(), results.contains(index));
        }
        QCOMPARE(model.Page(ePageCount), nullptr);
    }

    void spareWidgets()
    {
        TaskHeadWidget head;
        auto* size = head.findChild<QLabel*>(QStringLiteral("labelSize"));
        auto* start = head.findChild<QPushButton*>(QStringLiteral("pushButton"));
        head.SetSize(2048);
        QCOMPARE(size->text(), QStringLiteral("2.00KB"));
        // Zero clears the label instead of showing 0.00Byte, unlike the size labels on the pages
        // above.
        head.SetSize(0);
        QCOMPARE(size->text(), QString());
        head.slotAddSize(100, 1);
        QVERIFY(start->isEnabled());
        // Takes away exactly what was added, so the count returns to 0 and the button is disabled
        // again. The 5.00Byte after the next addition shows that no bytes were left over either.
        head.slotDelSize(100, 1);
        QVERIFY(!start->isEnabled());
        QCOMPARE(head.GetInfo().llCount, quint64(0));
        head.slotAddSize(5, 1);
        QVERIFY(start->isEnabled());
        QCOMPARE(size->text(), QStringLiteral("5.00Byte"));

        // The sentence form keeps the size label and emits nothing.
        QSignalSpy changed(&head, &TaskHeadWidget::onSizeChange);
        // The spy is created after the size changes above, so it sees nothing but the SetInfo
        // call. The 1536 bytes turn up as 1.50KB inside the name's sentence, while the size label
        // keeps its 5.00Byte.
        TaskHeadWidget::TaskHeadInfo info;
        info.strName = QStringLiteral("Junk");
        info.llSize = 1536;
        head.SetInfo(info, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(size->text(), QStringLiteral("5.00Byte"));
        QVERIFY(head.findChild<QLabel*>(QStringLiteral("labelName"))->text().contains(QStringLiteral("1.50KB")));

        ScanProcessWidget progress;
        // Progress stops at 99 however large the value is, and the negative value that follows
        // leaves the bar at 99 instead of moving it back.
        progress.SetProgress(150);
        QCOMPARE(progress.findChild<KVStyleProgressBar*>()->Value(), 99u);
        progress.SetProgress(-1);
        QCOMPARE(progress.findChild<KVStyleProgressBar*>()->Value(), 99u);
    }
};

// The class has Q_OBJECT but is defined in a .cpp file, so the moc output is included after it;
// without that the meta-object code would be missing at link time.
TIDRA_TEST_MAIN(TestOneClickPages)
#include "tst_oneclickpages.moc"
