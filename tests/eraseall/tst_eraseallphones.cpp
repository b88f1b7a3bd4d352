// Erase All Data through the real main window with a second phone plugged:
// the run belongs to its own phone whatever the other one does.

#include "AfterTimer.h"
#include "DriverTrace.h"
#include "EraseAllFlow.h"

#include <QElapsedTimer>
#include <QThread>

using namespace EraseAllFlow;

class TestEraseAllPhones : public EraseAllFlowFixture
{
    Q_OBJECT

    // The restart page comes and goes: it is looked for in the pages shown.
    bool restartPageShown()
    {
        return QTest::qWaitFor([this] { return m_pages.contains(7); }, DriverTrace::hangTimeout());
    }

private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // A second phone leaves in the middle of a run of the first: the run
    // goes on to its end on the first phone.
    void otherPhoneUnpluggedInEachStage_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("slowStage");
        QTest::newRow("backup") << "BackupDevData" << QByteArray("\"backup\": {\"durationMs\": 300000, \"steps\": 30}");
        QTest::newRow("phase 1") << "EraseAllStep1" << QByteArray("\"eraseAll\": {\"durationMs\": 300000, \"steps\": 20}");
        QTest::newRow("phase 4") << "EraseAllStep4" << QByteArray("\"eraseAll\": {\"durationMs\": 300000, \"steps\": 20}");
        QTest::newRow("restore") << "RestoreDevData" << QByteArray("\"restore\": {\"durationMs\": 300000, \"steps\": 20}");
        QTest::newRow("restart wait") << "restart" << QByteArray("\"restartMs\": 300000");
        QTest::newRow("fill") << "FillData" << QByteArray("\"fill\": {\"durationMs\": 300000, \"steps\": 20}");
    }
    void otherPhoneUnpluggedInEachStage()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, slowStage);
        MainView::s_iSetLevel = 1;
        openFeature(phone(slowStage) + ", " + kOtherPhone);
        KvDriverTesting::plug(1);
        QTRY_VERIFY_WITH_TIMEOUT(traceHas(QStringLiteral("AppleDevCallback 1 dev1")), 30000);
        // The stage waits after its first report until the window has
        // heard the other phone leave.
        const bool held = operation != QLatin1String("restart");
        if (held)
            KvDriverTesting::holdAfter(("^OnStateChange dev0 " + operation + " ").toStdString());
        startErase();
        if (held)
            QVERIFY(DriverTrace::waitFor("Held OnStateChange dev0 " + operation + " "));
        else
            QVERIFY(restartPageShown());
        KvDriverTesting::unplug(1);
        if (held) {
            DriverTrace::waitForDeviceEvents();
            KvDriverTesting::release();
        }
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Finished, 60000);
        QCOMPARE(m_pages, (QList<int>{EraseAllPages::Confirm, EraseAllPages::Progress, EraseAllPages::Restart,
                                      EraseAllPages::Fill, EraseAllPages::Finished}));
        QCOMPARE(ranOperations(), eraseOperations(1));
        QVERIFY(!traceHas(QStringLiteral("Run dev1")));
        QVERIFY(tabsEnabled());
        QCOMPARE(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceName, QStringLiteral("Flow Phone"));
        QTRY_COMPARE_WITH_TIMEOUT(CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace, kTotal - kSystem, 30000);
    }

    // Another phone that arrives while the first restarts is not taken for
    // it: the run waits for its own phone and fills that one.
    void anotherPhoneArrivesDuringTheRestart()
    {
        MainView::s_iSetLevel = 1;
        openFeature(phone("\"restartMs\": 300000") + ", " + kOtherPhone);
        startErase();
        QVERIFY(restartPageShown());
        KvDriverTesting::plug(1);
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Finished, 60000);
        QCOMPARE(m_pages, (QList<int>{EraseAllPages::Confirm, EraseAllPages::Progress, EraseAllPages::Restart,
                                      EraseAllPages::Fill, EraseAllPages::Finished}));
        QVERIFY(!traceHas(QStringLiteral("Connect dev1")));
        QVERIFY(!traceHas(QStringLiteral("Run dev1")));
        QCOMPARE(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceName, QStringLiteral("Flow Phone"));
        QTRY_COMPARE_WITH_TIMEOUT(CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace, kTotal - kSystem, 30000);
    }

    // The other phone and the restarted one are both back before the window
    // looks: the restarted one is connected once and the run goes on.
    void bothPhonesArriveTogetherAfterTheRestart()
    {
        MainView::s_iSetLevel = 1;
        openFeature(phone("\"restartMs\": 300000") + ", " + kOtherPhone);
        startErase();
        QVERIFY(restartPageShown());
        KvDriverTesting::plug(1);
        // Hold the window's thread until the driver has reported both arrivals.
        QElapsedTimer waited;
        waited.start();
        while (!traceHas(QStringLiteral("AppleDevCallback 1 dev1"))
               || traceAfter(QStringLiteral("AppleDevCallback 2 dev0")).filter(QStringLiteral("AppleDevCallback 1 dev0")).isEmpty()) {
            QVERIFY2(waited.elapsed() < 30000, "the phones did not arrive");
            QThread::msleep(5);
        }
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Finished, 60000);
        QCOMPARE(m_pages, (QList<int>{EraseAllPages::Confirm, EraseAllPages::Progress, EraseAllPages::Restart,
                                      EraseAllPages::Fill, EraseAllPages::Finished}));
        QCOMPARE(traceAfter(QStringLiteral("AppleDevCallback 2 dev0")).filter(QStringLiteral("Run dev0 Connect")).size(), 1);
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eEraseAllDataModel));
        QVERIFY(!traceHas(QStringLiteral("Run dev1")));
    }

    // The phone leaves while a confirmed Stop waits: afterwards the window
    // shows the no-device page and no feature can be started.
    void unplugDuringTheStopWait()
    {
        openFeature(phone("\"backup\": {\"durationMs\": 3000000, \"steps\": 100}"));
        startErase();
        answerMessageBox(4);
        pages()->widget(EraseAllPages::Progress)->findChild<QPushButton*>(QStringLiteral("pushButton_stop"))->click();
        // The stop wait started with the confirmed Stop.
        AfterTimer stopWait(Delays::scaled(Delays::StopWait));
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 30000);
        QVERIFY(stopWait.wait());
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")}));
        QCOMPARE(m_window->GetCurrentModelIndex(), 5);
        QCOMPARE(page(), EraseAllPages::Start);
        const QList<QPushButton*> buttons =
            m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
        for (QPushButton* button : buttons)
            QVERIFY(!button->isEnabled());
    }
};

TIDRA_TEST_MAIN(TestEraseAllPhones)
#include "tst_eraseallphones.moc"
