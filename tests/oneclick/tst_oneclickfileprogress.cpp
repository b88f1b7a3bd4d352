// The progress pages of the photo and large-file clean-ups while their run
// goes on, through the real main window against the simulated driver.

#include "AfterTimer.h"
#include "CheckBoxDelegate.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "KVProgressBarGif.h"
#include "KvDriverTesting.h"
#include "MessageBoxScript.h"
#include "OneClickFileTest.h"
#include "PageSequence.h"

#include <QCheckBox>
#include <QStackedWidget>
#include <QTableView>

namespace {
// Twenty photos and twenty large videos; each file takes 60 ms scaled.
QByteArray slowData()
{
    // Each file costs 60000 ms before scaling, so a run of twenty comes to 20 * 60000 = 1200000
    // ms, or about 1.2 s at the scaled rate. The compression test takes its longest wait from the
    // same product.
    return "{\"photos\": {\"generate\": {\"count\": 20, \"days\": 3}}, "
           "\"largeFiles\": {\"generate\": {\"count\": 20}}, \"oneClick\": {\"itemMs\": 60000}}";
}
} // namespace

// Both tests follow one pattern: set a hold on a driver report, start the run, check the page
// while the driver stands still, then release it and check where the run ends. Without the hold,
// the checks and the screenshot would race the run.
class TestOneClickFileProgress : public OneClickFileTest
{
    Q_OBJECT

private:
    // Gives each row its own empty folder as the export target, and a new window. A failing
    // QVERIFY here returns from this helper but not from the test that called it.
    void openSlowPhone()
    {
        m_folder.reset(new QTemporaryDir);
        QVERIFY(m_folder->isValid());
        OneClickTest::openWindow(m_window, OneClickTest::phone(slowData()));
    }
    // The result page comes once the simulated scan has reported, so it is polled for up to 20 s.
    // A timeout marks the test failed but lets the caller run on.
    void scan(const char* homeButton, int resultPage)
    {
        clickHome(homeButton);
        QVERIFY(QTest::qWaitFor([this, resultPage] { return current() == resultPage; }, 20000));
    }
    // Both lookups are dereferenced directly, so the page must hold a KVProgressBarGif with a
    // QLabel of that object name.
    QString panel(int index, const char* name)
    {
        return oneClick()->Page(index)->findChild<KVProgressBarGif*>()->findChild<QLabel*>(QLatin1String(name))->text();
    }

private slots:
    // The photos column picks the way to the list page. The progress column also decides which
    // label is checked, since the large-file export is the one row that shows a percent; the other
    // three show an estimated time.
    void progressPagesWhileTheRunGoesOn_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("shot");
        QTest::newRow("photo export") << true << QByteArray("pushButton_exportOnly") << int(ePagePhotoExporting)
                                      << int(ePagePhotoExported)
                                      << "Exporting photos, please do not use the device to avoid any abnormity."
                                      << "page18_photo_exporting";
        QTest::newRow("photo back up and delete") << true << QByteArray("pushButton_start") << int(ePagePhotoDeleting)
                                                  << int(ePagePhotoDeleted)
                                                  << "Deleting photos, please do not use the device to avoid any abnormity."
                                                  << "page19_photo_deleting";
        QTest::newRow("large-file export") << false << QByteArray("pushButton_exportOnly") << int(ePageLargeFileExporting)
                                           << int(ePageLargeFileExported)
                                           << "Exporting large files, please do not use the device to avoid any abnormity."
                                           << "page25_large_exporting";
        QTest::newRow("large-file back up and delete")
            << false << QByteArray("PushButtonNext") << int(ePageLargeFileDeleting) << int(ePageLargeFileDeleted)
            << "Deleting large files, please do not use the device to avoid any abnormity."
            << "page26_large_deleting";
    }
    // Runs each row from the home page to the end page: scan, start, check the held progress page,
    // release, and wait for the end.
    void progressPagesWhileTheRunGoesOn()
    {
        QFETCH(bool, photos);
        QFETCH(QByteArray, action);
        QFETCH(int, progress);
        QFETCH(int, end);
        QFETCH(QString, info);
        QFETCH(QString, shot);
        openSlowPhone();
        int list = ePageLargeFileList;
        // Photos need one step more: the scan ends on a result page, and its export button opens
        // the browse page with the action buttons. For large files the scan's result page is
        // already the list.
        if (photos) {
            scan("pushButton_Photos", ePagePhotoResult);
            button(ePagePhotoResult, "pushButton_export")->click();
            list = ePagePhotoBrowse;
        } else {
            scan("pushButton_Large", ePageLargeFileList);
            pageAt<QWidget>(ePageLargeFileList)->findChild<QTableView*>()->findChild<QCheckBox*>()->click();
        }
        // The answer has to be queued before the action is clicked, because the folder is asked
        // for during that click.
        ModalGate::enqueueDirectory(m_folder->path());
        const bool percent = progress == ePageLargeFileExporting;
        // The page stays while the driver waits after the run's first report.
        KvDriverTesting::clearTrace();
        // One pattern serves all four rows, as it leaves the kind of file and the state number
        // open. The trace was cleared first, so a later "Held " line can come from this run alone.
        KvDriverTesting::holdAfter("^OnStateChange dev0 (Export|Process)Files ");
        button(list, action.constData())->click();
        // A countdown would have started with the page.
        AfterTimer countdownStep(Delays::scaled(Delays::Countdown));
        // Compared without waiting: the page has to change within the click itself.
        QCOMPARE(current(), progress);
        QCOMPARE(text(progress, "labelInfo"), info);
        if (percent) {
            // The percent follows the files exported.
            QCOMPARE(panel(progress, "label"), QStringLiteral("1%"));
            QVERIFY(DriverTrace::waitFor(QStringLiteral("Held ")));
            // The trace gets the report before the window has drawn it, so the label is polled. A
            // new value is enough here; the next line checks that it is still a percent.
            QVERIFY(QTest::qWaitFor([&] { return panel(progress, "label") != QStringLiteral("1%"); }, 5000));
            QVERIFY(panel(progress, "label").endsWith(QLatin1Char('%')));
        } else {
            // A fixed estimate that the run does not count down.
            QCOMPARE(panel(progress, "label_time"), QStringLiteral("About 5 Minute(s)"));
            QVERIFY(DriverTrace::waitFor(QStringLiteral("Held ")));
            // Waits out one full countdown step. Without it the second comparison could pass
            // simply because no tick was due yet.
            QVERIFY(countdownStep.wait());
            QCOMPARE(panel(progress, "label_time"), QStringLiteral("About 5 Minute(s)"));
        }
        QCOMPARE(current(), progress);
        OneClickTest::shoot(m_window.get(), shot);
        // Must come before the wait for the end page, since a held driver reports no further file
        // and the run would not finish.
        KvDriverTesting::release();
        QVERIFY(QTest::qWaitFor([&] { return current() == end; }, 20000));
        QVERIFY(OneClickTest::tabsEnabled(m_window.get()));
    }

    // Follows a single run over two pages: state 71 reports a photo backed up, state 18 a photo
    // compressed. The run is held once in each phase and is then stopped in the second.
    void compressionPagesWhileTheRunGoesOn()
    {
        openSlowPhone();
        scan("pushButton_Photos", ePagePhotoResult);
        ModalGate::enqueueDirectory(m_folder->path());
        // Attached before the click so that page changes are followed from the start of the run.
        PageSequence pages(oneClick()->findChild<QStackedWidget*>());
        // Each page stays while the driver waits after its run's first
        // report: the backup's first photo, then the first compressed one.
        KvDriverTesting::clearTrace();
        KvDriverTesting::holdAfter("^OnStateChange dev0 ProcessFiles compressPhotos 71 ");
        button(ePagePhotoResult, "pushButton_compress")->click();
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 ProcessFiles compressPhotos 71 ")));
        // The driver is held by now, but the window may still have to handle the report, so the
        // label is polled before the picture is taken.
        QVERIFY(QTest::qWaitFor([this] { return text(ePagePhotoBackup, "labelInfo").contains(QStringLiteral("/")); },
                                5000));
        QCOMPARE(current(), int(ePagePhotoBackup));
        OneClickTest::shoot(m_window.get(), QStringLiteral("page13_photo_backup"));
        // Nineteen photos of the backup are still to come.
        KvDriverTesting::release();
        // The second hold can be set after the release because the remaining 19 * 60 ms of backup,
        // about 1.1 s, pass before the first state 18 report.
        KvDriverTesting::holdAfter("^OnStateChange dev0 ProcessFiles compressPhotos 18 ");
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 ProcessFiles compressPhotos 18 ")));
        QVERIFY(pages.waitFor(ePagePhotoCompressing, DriverTrace::hangTimeout(20 * 60000)));
        QVERIFY(QTest::qWaitFor([this] { return text(ePagePhotoCompressing, "labelInfo").contains(QStringLiteral("B")); },
                                5000));
        OneClickTest::shoot(m_window.get(), QStringLiteral("page14_photo_compressing"));
        QCOMPARE(current(), int(ePagePhotoCompressing));
        // The driver is still held at this click, so the stopped page has to come from the window
        // alone, without waiting for the run to end.
        button(ePagePhotoCompressing, "pushButton")->click();
        QCOMPARE(current(), int(ePageCompressStopped));
        // The stopped run ends and has been heard; the page stays.
        KvDriverTesting::release();
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("ProcessFiles")}));
        QCOMPARE(current(), int(ePageCompressStopped));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its moc output has to be included after the
// class.
TIDRA_TEST_MAIN(TestOneClickFileProgress)
#include "tst_oneclickfileprogress.moc"
