// 1-Click Free Up Space scans that do not run to their end, through the
// real main window against the simulated driver: Stop, a locked device and
// a scan the device gives up.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "DriverTrace.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "KVStyleScanProcessView.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickData.h"
#include "OneClickScanTest.h"
#include "OneClickTestTools.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "OneScanResultSubWidget.h"
#include "../shell/ShellTestTools.h"

#include <QLabel>

using namespace OneClickTest;
using namespace OneClickData;

class TestOneClickInterrupts : public OneClickScanTest
{
    Q_OBJECT

private slots:
    void stopConfirmedEndsAfterTheLastAnswer_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("scanPage");
        QTest::addColumn<int>("endPage");
        QTest::newRow("junk scan") << QByteArray("pushButton_Junk") << int(ePageJunkScan) << int(ePageHome);
        QTest::newRow("quick scan") << QByteArray("pushButton") << int(ePageQuickScan) << int(ePageQuickScanResult);
    }
    void stopConfirmedEndsAfterTheLastAnswer()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, scanPage);
        QFETCH(int, endPage);
        // Many slow items, so Stop comes while the scan runs.
        QByteArray slow = data(100, "{\"itemMs\": 60000}");
        slow.replace("\"userStorage\": {\"items\"", "\"userStorage\": {\"generate\": {\"count\": 60}, \"items\"");
        openWindow(m_window, phone(slow));
        KvDriverTesting::clearTrace();
        // The scan waits after its first find until both Stops were answered.
        KvDriverTesting::holdAfter("^OnStateChange dev0 Scan \\w+ 17 ");
        clickHome(button.constData());
        QCOMPARE(current(), scanPage);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Scan ")));
        // No is refused: the scan goes on.
        answerMessageBox(2);
        clickStop(scanPage);
        QVERIFY(!pageAt<KVStyleScanProcessView>(scanPage)->IsStopScan());
        QVERIFY(!tabsEnabled(m_window.get()));
        SeenMessageBox seen;
        answerMessageBox(1, &seen);
        clickStop(scanPage);
        QCOMPARE(seen.text, QStringLiteral("If you stop scanning, some data won't be detected. Are you sure you want to stop?"));
        QVERIFY(pageAt<KVStyleScanProcessView>(scanPage)->IsStopScan());
        QCOMPARE(current(), scanPage);
        QVERIFY(tabsEnabled(m_window.get()));
        QCOMPARE(pageAt<KVStyleScanProcessView>(scanPage)->findChild<QLabel*>(QStringLiteral("labelInfo"))->text(),
                 QStringLiteral("Canceling, please wait a moment..."));
        KvDriverTesting::release();
        QTRY_COMPARE_WITH_TIMEOUT(current(), endPage, 20000);
    }

    void lockedDeviceAsksOnEveryScanPage_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("endPage");
        QTest::newRow("quick scan, OK") << QByteArray("pushButton") << 1 << int(ePageQuickScanResult);
        QTest::newRow("quick scan, Cancel") << QByteArray("pushButton") << 2 << int(ePageQuickScanResult);
        QTest::newRow("junk scan, OK") << QByteArray("pushButton_Junk") << 1 << int(ePageJunkResult);
        QTest::newRow("large-file scan, Cancel") << QByteArray("pushButton_Large") << 2 << int(ePageNoLargeFile);
    }
    void lockedDeviceAsksOnEveryScanPage()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, answer);
        QFETCH(int, endPage);
        openWindow(m_window, phone(data(100, "{\"itemMs\": 0, \"lockedScans\": 1}")));
        SeenMessageBox seen;
        answerMessageBox(answer, &seen);
        clickHome(button.constData());
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
        QVERIFY(seen.text.startsWith(QStringLiteral("It failed to access your apps.")));
        QCOMPARE(seen.buttons, 3);
        QTRY_COMPARE_WITH_TIMEOUT(current(), endPage, 20000);
        // One prompt for the one wait: no other comes once the scans have ended.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}));
        if (answer == 2 && endPage == ePageNoLargeFile)
            QVERIFY(CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles.isEmpty());
    }

    void givenUpScanLeavesAndTheNextScanCountsItsOwnAnswers_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("leavesTo");
        QTest::newRow("junk scan") << QByteArray("pushButton_Junk") << int(ePageJunkResult);
        QTest::newRow("quick scan") << QByteArray("pushButton") << int(ePageQuickScanResult);
    }
    void givenUpScanLeavesAndTheNextScanCountsItsOwnAnswers()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, leavesTo);
        // The crash-log scan is given up; the kinds after it still answer and
        // the scan ends on its result.
        openWindow(m_window, phone(data(100, "{\"itemMs\": 20000, \"aborted\": [\"crashLogs\"]}")));
        clickHome(button.constData());
        QTRY_COMPARE_WITH_TIMEOUT(current(), leavesTo, 20000);
        QVERIFY(tabsEnabled(m_window.get()));
        // A large-file scan at once: the given-up scan's late answers do not end it.
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Large");
        QCOMPARE(current(), int(ePageLargeFileScan));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageLargeFileList), 20000);
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles.size(), 1);
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}));
        QCOMPARE(current(), int(ePageLargeFileList));
    }

    // A quick scan whose large-file scan the device gives up: the app scan
    // after it runs to its end; only the large-file row says it is not done.
    void givenUpKindLeavesTheOtherKinds()
    {
        openWindow(m_window, phone(data(100, "{\"itemMs\": 0, \"aborted\": [\"largeFiles\"]}")));
        QList<int> pages;
        QObject guard;
        connect(oneClick()->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, &guard,
                [&pages](int index) { pages << index; });
        clickHome("pushButton");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}));
        QCOMPARE(pages, (QList<int>{ePageQuickScan, ePageQuickScanResult}));
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLApps.size(), 2);
        QCOMPARE(row("widgetAppManager")->getSize(), kApps);
        QCOMPARE(row("widgetAppManager")->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 CommonTools::GetSizeText(kApps, 2));
        QCOMPARE(row("widgetImage")->getSize(), kPhotos);
        QCOMPARE(row("widgetLargeFiles")->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Scan not finished"));
        QVERIFY(tabsEnabled(m_window.get()));
    }

    // A quick scan stopped while its large-file scan runs: the kinds done
    // before show their figures, the large files and the apps (never
    // scanned) say their scan did not finish, until a scan of their own
    // ends.
    void stoppedQuickScanRowsSaySo()
    {
        QByteArray slow = data(100, "{\"itemMs\": 30000}");
        slow.replace("\"largeFiles\": {\"items\"", "\"largeFiles\": {\"generate\": {\"count\": 60}, \"items\"");
        openWindow(m_window, phone(slow));
        KvDriverTesting::clearTrace();
        // The large-file scan waits after its first find until the Stop.
        KvDriverTesting::holdAfter("^OnStateChange dev0 Scan largeFiles 17 1 ");
        clickHome("pushButton");
        // The kinds before the large files have ended and been answered; the
        // large-file scan has found its first file.
        QVERIFY(QTest::qWaitFor(
            [] {
                for (const char* kind : {"userStorage", "photoCaches", "downloadTemp", "crashLogs", "itunesCaches",
                                         "tempFiles", "compressPhotos", "photos"}) {
                    if (!ShellTest::traceHas("OnStateChange dev0 Scan " + std::string(kind) + " 14 "))
                        return false;
                }
                return ShellTest::traceHas("Held OnStateChange dev0 Scan largeFiles 17 1 ");
            },
            60000));
        QCoreApplication::processEvents();
        answerMessageBox(1);
        clickStop(ePageQuickScan);
        KvDriverTesting::release();
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        const QString notFinished = QStringLiteral("Scan not finished");
        auto figure = [this](const char* name) { return row(name)->findChild<QLabel*>(QStringLiteral("label"))->text(); };
        QCOMPARE(figure("widgetJunkClean"), CommonTools::GetSizeText(row("widgetJunkClean")->getSize(), 2));
        QCOMPARE(figure("widgetImage"), CommonTools::GetSizeText(kPhotos, 2));
        QCOMPARE(figure("widgetLargeFiles"), notFinished);
        QCOMPARE(figure("widgetAppManager"), notFinished);

        // An app scan that ends makes its row final again.
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Apps");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppList), 20000);
        QCOMPARE(figure("widgetLargeFiles"), notFinished);
        QCOMPARE(figure("widgetAppManager"), CommonTools::GetSizeText(kApps, 2));
    }

    // A run opened from a quick-scan result leaves nothing for the next
    // run: after a stopped quick scan left for home, or a junk clean opened
    // from the result and cut off by the device leaving, the next quick
    // scan starts outside any result.
    void nextRunStartsOutsideTheResult_data()
    {
        QTest::addColumn<bool>("abandoned");
        QTest::newRow("quick scan stopped, then home") << false;
        QTest::newRow("clean from the result cut off by the device") << true;
    }
    void nextRunStartsOutsideTheResult()
    {
        QFETCH(bool, abandoned);
        QByteArray slow = data(100, "{\"itemMs\": 30000}");
        slow.replace("\"userStorage\": {\"items\"", "\"userStorage\": {\"generate\": {\"count\": 30}, \"items\"");
        openWindow(m_window, phone(slow));
        KvDriverTesting::clearTrace();
        // The run to cut off waits after its first file until it was.
        if (!abandoned)
            KvDriverTesting::holdAfter("^OnStateChange dev0 Scan userStorage 17 ");
        clickHome("pushButton");
        if (!abandoned) {
            QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Scan userStorage 17")));
            answerMessageBox(1);
            clickStop(ePageQuickScan);
            KvDriverTesting::release();
            QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
            QVERIFY(g_bIsOneKeyScan);
            answerMessageBox(1);
            pageAt<OneKeyCleanResultView>(ePageQuickScanResult)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            QCOMPARE(current(), int(ePageHome));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
            row("widgetJunkClean")->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            QCOMPARE(current(), int(ePageJunkResult));
            QVERIFY(g_bIsOneKeyScan);
            KvDriverTesting::clearTrace();
            KvDriverTesting::holdAfter("^OnStateChange dev0 Clean userStorage 18 ");
            oneClick()->Page(ePageJunkResult)->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
            QCOMPARE(current(), int(ePageJunkCleaning));
            QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Clean userStorage 18")));
            SeenMessageBox seen;
            answerMessageBox(4, &seen);
            KvDriverTesting::unplug(0);
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
            KvDriverTesting::release();
            QVERIFY2(seen.text.startsWith(QLatin1String("Junk Files cleanup did not finish")), qPrintable(seen.text));
            QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Clean")}));
            KvDriverTesting::plug(0);
            QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 30000);
            QCOMPARE(current(), int(ePageHome));
        }
        // The second run.
        clickHome("pushButton");
        QCOMPARE(current(), int(ePageQuickScan));
        QVERIFY(!g_bIsOneKeyScan);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        QVERIFY(g_bIsOneKeyScan);
    }

};

TIDRA_TEST_MAIN(TestOneClickInterrupts)
#include "tst_oneclickinterrupts.moc"
