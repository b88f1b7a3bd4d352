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
#include <QRegularExpression>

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
        // The headline adds the finished rows only; a cut row offers no
        // clean of what it found before the Stop.
        const quint64 finishedRows =
            row("widgetJunkClean")->getSize() + row("widgetCacheClean")->getSize() + row("widgetImage")->getSize();
        QCOMPARE(row("widgetImage")->getSize(), kPhotos);
        QCOMPARE(label(pageAt<OneKeyCleanResultView>(ePageQuickScanResult), "label"),
                 CommonTools::GetSizeText(finishedRows, 2));
        for (const char* cut : {"widgetLargeFiles", "widgetAppManager"})
            QVERIFY(!row(cut)->findChild<QPushButton*>(QStringLiteral("pushButton"))->isEnabled());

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

    // A scan cut off by its phone says so, as a cut-off clean does.
    void unplugCutsTheScanOff_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("Quick Scan") << QByteArray("pushButton") << "userStorage" << "The Quick Scan";
        QTest::newRow("junk scan") << QByteArray("pushButton_Junk") << "photoCaches" << "The Junk Files scan";
        QTest::newRow("app scan") << QByteArray("pushButton_Apps") << "apps" << "The Apps scan";
    }
    void unplugCutsTheScanOff()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        openWindow(m_window, phone(data(100, "{\"itemMs\": 1000}")));
        KvDriverTesting::clearTrace();
        KvDriverTesting::holdAfter("^OnStateChange dev0 Scan " + kind.toStdString() + " 17 ");
        clickHome(button.constData());
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Scan %1 17 ").arg(kind)));
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 30000);
        KvDriverTesting::release();
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QCOMPARE(seen.text, name + QStringLiteral(" did not finish: the device was disconnected while it was running. "
                                                  "Connect your device and scan again."));
        QCOMPARE(seen.title, QStringLiteral("Warning"));
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}));
        QCOMPARE(current(), int(ePageHome));
    }

    // The answer to the unlock question belongs to its scan: one given after
    // its scan was cut off leaves nothing for the next scan, which waits for
    // its own answer.
    void unlockAnswerGivenAfterItsScanEndedIsNotTheNextScans()
    {
        openWindow(m_window, phone(data(100, "{\"itemMs\": 0, \"lockedScans\": 2}")));
        KvDriverTesting::clearTrace();
        // The first question is answered OK once its phone has gone.
        ModalGate::enqueue([this](QWidget* dialog) -> QVariant {
            KvDriverTesting::unplug(0);
            KvDriverTesting::waitForDeviceEvents();
            if (!QTest::qWaitFor([this] { return m_window->GetCurrentModelIndex() == 5; }, 30000))
                QTest::qFail("the window did not take the removal in", __FILE__, __LINE__);
            // The scan has ended before its question is answered.
            if (!DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}))
                QTest::qFail("the scan did not end", __FILE__, __LINE__);
            dialog->findChild<QPushButton*>(QStringLiteral("pushButton_yes"))->click();
            return 1;
        });
        answerMessageBox(4);
        clickHome("pushButton_Apps");
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}));

        KvDriverTesting::plug(0);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 30000);
        const size_t replugged = KvDriverTesting::trace().size();
        // The second scan asks again; while its question is open the scan
        // waits (answered 0), neither going on nor giving up.
        QStringList whileAsked;
        ModalGate::enqueue([&whileAsked, replugged](QWidget* dialog) -> QVariant {
            const QRegularExpression locked(QStringLiteral("^OnStateChange dev0 Scan apps 20 "));
            const bool reported = QTest::qWaitFor(
                [&] {
                    const std::vector<std::string> trace = KvDriverTesting::trace();
                    for (size_t i = replugged; i < trace.size(); ++i) {
                        if (locked.match(QString::fromStdString(trace[i])).hasMatch())
                            return true;
                    }
                    return false;
                },
                30000);
            if (!reported)
                QTest::qFail("the second scan reported no lock", __FILE__, __LINE__);
            const std::vector<std::string> trace = KvDriverTesting::trace();
            for (size_t i = replugged; i < trace.size(); ++i) {
                const QString line = QString::fromStdString(trace[i]);
                if (locked.match(line).hasMatch())
                    whileAsked << line;
            }
            dialog->findChild<QPushButton*>(QStringLiteral("pushButton_no"))->click();
            return 2;
        });
        clickHome("pushButton_Apps");
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QVERIFY(!whileAsked.isEmpty());
        for (const QString& line : whileAsked)
            QVERIFY2(line.endsWith(QLatin1String(" = 0")), qPrintable(line));
        // Its own answer, Cancel, ends it.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}));
        QVERIFY(!DriverTrace::lines().mid(int(replugged)).filter(QStringLiteral("OnStateChange dev0 Scan apps 20 0 0 = 512")).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 30000);
    }

};

TIDRA_TEST_MAIN(TestOneClickInterrupts)
#include "tst_oneclickinterrupts.moc"
