// 1-Click Free Up Space scans that do not run to their end, through the
// real main window against the simulated driver: Stop, a locked device and
// a scan the device gives up.

#include "AppStartup.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "Delays.h"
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
        clickHome(button.constData());
        QCOMPARE(current(), scanPage);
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
        // One prompt for the one wait.
        QTest::qWait(100);
        if (answer == 2 && endPage == ePageNoLargeFile)
            QVERIFY(CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles.isEmpty());
    }

    void givenUpScanLeavesAndTheNextScanCountsItsOwnAnswers_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("leavesTo");
        QTest::newRow("junk scan") << QByteArray("pushButton_Junk") << int(ePageHome);
        QTest::newRow("quick scan") << QByteArray("pushButton") << int(ePageQuickScanResult);
    }
    void givenUpScanLeavesAndTheNextScanCountsItsOwnAnswers()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, leavesTo);
        // The crash-log scan is given up; the kinds after it still answer.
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
        QTest::qWait(100);
        QCOMPARE(current(), int(ePageLargeFileList));
    }

};

TIDRA_TEST_MAIN(TestOneClickInterrupts)
#include "tst_oneclickinterrupts.moc"
