#include "CController.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "CommonTools.h"
#include "Delays.h"
#include "AfterTimer.h"
#include "DriverTrace.h"
#include "DeviceRestartView.h"
#include "EraseSafeConfirm.h"
#include "EraseTipDialog.h"
#include "KVEraseAllDataModel.h"
#include "KVEraseDeletedFilesModel.h"
#include "KVEraseFragmentDataModel.h"
#include "KVErasePrivateDataModel.h"
#include "KVScanResultView.h"
#include "MessageBoxScript.h"
#include "PageSequence.h"
#include "ShellTestTools.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace ShellTest;

namespace {
// A fill pass that does not end while a test looks (a day of driver time,
// the longest a profile takes; 86 s at the tests' scale). It ends with its
// device when the test plays the next profile.
const char* const kEndlessFill = R"("fill": {"durationMs": 86400000, "steps": 1000})";

// Counts the times the watched widget is shown.
class ShowCount : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};
} // namespace

class TestDeviceStates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void demoDeviceBecomesReady();
    void trustPromptOnEachAttempt();
    void trustNoticeCentredOnTheMovedWindow();
    void trustAnsweredAfterThePhoneLeft_data();
    void trustAnsweredAfterThePhoneLeft();
    void invalidDeviceStaysOnConnectingPage();
    void deviceWithoutEraseInterfaceShowsTheGuide();
    void removalReturnsToNoDevicePage();
    void secondDeviceLeavesTheFirstAlone();
    void deviceLeftForTheOneWaiting();
    void restartResumesErase_data();
    void restartResumesErase();
    void eraseAllResumesAfterRestart_data();
    void eraseAllResumesAfterRestart();
    void removalDuringRestartRestartsTheWait();
    void quitWhileTheRestartedPhoneStaysLocked();
    void unlockTipCentredOnTheMovedWindow();
    void lockWatchEndsWithItsConnection();
    void arrivalWithNoDeviceLeftDuringRestart();
    void iTunesTip();
    void fragmentHistoryWrittenOnce();
    void securityLevel_data();
    void securityLevel();

private:
    void openWindow(const QByteArray& devices);
    // How far the box's middle lies from the window's (frames included).
    QPoint offCentre(const QWidget* box) const
    {
        return box->frameGeometry().center() - m_window->frameGeometry().center();
    }
    // A place away from the screen's origin, where a box placed for the
    // screen and not for the window shows.
    static QPoint awayFromOrigin() { return QPoint(170, 90); }
    void plugAndWaitReady(int index = 0);
    // Unplugs the restarting device and waits for its restart wait to run
    // again; the wait runs at full length so that it cannot end unseen.
    void waitForRestartWait(DeviceRestartView* view);
    void leaveForTheRestart(int fillTimes);
    void backLocked(EraseTipDialog** tip);
    static QTimer* restartTimer(DeviceRestartView* view)
    {
        return view->findChild<QTimer*>(QStringLiteral("m_ResartTimer"));
    }

    std::unique_ptr<MainView> m_window;
};

void TestDeviceStates::init()
{
    playNoDevice();
}

void TestDeviceStates::cleanup()
{
    finish(m_window);
}

void TestDeviceStates::openWindow(const QByteArray& devices)
{
    playProfile("{\"devices\": [" + devices + "]}");
    KvDriverTesting::clearTrace();
    m_window.reset(new MainView(nullptr));
    m_window->show();
}

void TestDeviceStates::plugAndWaitReady(int index)
{
    KvDriverTesting::plug(index);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
}

void TestDeviceStates::waitForRestartWait(DeviceRestartView* view)
{
    const double scale = Delays::scale();
    Delays::setScale(1.0);
    KvDriverTesting::unplug(0);
    QTRY_VERIFY_WITH_TIMEOUT(restartTimer(view)->isActive(), 20000);
    Delays::setScale(scale);
    QVERIFY(restartTimer(view)->remainingTime() > 60000);
}

void TestDeviceStates::demoDeviceBecomesReady()
{
    openWindow(device("Anna's iPhone"));
    QObject watching; // ends both connections with the test
    QList<int> connectionPages;
    QStackedWidget* pages = model(m_window.get(), eDeviceConnectModel)->findChild<QStackedWidget*>();
    connect(pages, &QStackedWidget::currentChanged, &watching, [&connectionPages](int index) { connectionPages << index; });
    QList<int> tabStates;
    connect(modelStack(m_window.get()), &QStackedWidget::currentChanged, &watching,
            [&](int) { tabStates << enabledTabs(m_window.get()); });

    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel), 30000);
    QCOMPARE(connectionPages, QList<int>({ConnectPages::Connecting}));
    // The features opened before the tabs came alive.
    QCOMPARE(tabStates, QList<int>({TabMask::None}));
    QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    QCOMPARE(page(m_window.get(), eOneKeyClearModel), 0);
    QCOMPARE(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceName, QStringLiteral("Anna's iPhone"));
    QVERIFY(traceHas("Connect dev0"));
    QVERIFY(ModalGate::history().isEmpty());
}

void TestDeviceStates::trustPromptOnEachAttempt()
{
    openWindow(device("Carla's iPhone", R"("trustAttempts": 2)"));
    ModalGate::enqueueResult(0);
    ModalGate::enqueueResult(0);
    plugAndWaitReady();
    const QStringList shown = ModalGate::history();
    QCOMPARE(shown.size(), 2);
    for (const QString& modal : shown)
        QVERIFY2(modal.startsWith(QLatin1String("KVStyleMsgBox2Label")), qPrintable(modal));
    int connects = 0;
    for (const std::string& line : KvDriverTesting::trace())
        connects += line.rfind("Connect ", 0) == 0 ? 1 : 0;
    QCOMPARE(connects, 3);
}

void TestDeviceStates::trustNoticeCentredOnTheMovedWindow()
{
    openWindow(device("Carla's iPhone", R"("trustAttempts": 1)"));
    m_window->move(awayFromOrigin());
    QCOMPARE(m_window->pos(), awayFromOrigin());
    QPoint offset(-1000, -1000);
    ModalGate::enqueue([&](QWidget* box) -> QVariant {
        offset = offCentre(box);
        return 0;
    });
    plugAndWaitReady();
    QCOMPARE(ModalGate::history().size(), 1);
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("%1 px right, %2 px below the middle").arg(offset.x()).arg(offset.y())));
}

void TestDeviceStates::trustAnsweredAfterThePhoneLeft_data()
{
    QTest::addColumn<bool>("removalTold");
    QTest::addColumn<bool>("otherPhone");
    QTest::newRow("removal told before the answer") << true << false;
    QTest::newRow("removal told before the answer, another phone waiting") << true << true;
    QTest::newRow("removal told after the answer") << false << false;
}

// The phone leaves while the trust notice is open. The answer belongs to
// that phone: it only closes the notice, posts no connect once the window
// knows the phone is gone (another phone waiting is connected once, by the
// removal), and a connect that meets the phone gone before its removal is
// told shows no connection error; the window follows the device state.
void TestDeviceStates::trustAnsweredAfterThePhoneLeft()
{
    QFETCH(bool, removalTold);
    QFETCH(bool, otherPhone);
    QByteArray devices = device("Carla's iPhone", R"("trustAttempts": 1)");
    if (otherPhone)
        devices += ", " + device("Ben's iPhone");
    openWindow(devices);
    QObject watching;
    int removals = 0;
    connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevDisconnFromPC, &watching,
            [&removals](qulonglong) { ++removals; });
    size_t answeredAt = 0;
    bool placed = false;
    ModalGate::enqueue([&](QWidget*) -> QVariant {
        if (otherPhone) {
            KvDriverTesting::plug(1);
            KvDriverTesting::waitForDeviceEvents();
            DriverTrace::waitForDeviceEvents();
        }
        if (!removalTold)
            KvDriverTesting::holdAfter("^Removing dev0$");
        KvDriverTesting::unplug(0);
        if (removalTold) {
            placed = QTest::qWaitFor([&removals] { return removals == 1; }, 20000);
        } else {
            placed = DriverTrace::waitFor(QStringLiteral("Held Removing dev0"));
            // A connect the answer posts meets the phone gone and reports
            // so before the removal is told; the window hears both in that
            // order.
            CController::GetInstance()->SetTaskQueuedHook([] {
                QDeadlineTimer deadline(DriverTrace::hangTimeout());
                // The first report asked for trust.
                while (DriverTrace::count(QStringLiteral("OnStateChange dev0 Connect ")) < 2 && !deadline.hasExpired())
                    QThread::msleep(2);
                KvDriverTesting::release();
                KvDriverTesting::waitForDeviceEvents();
            });
        }
        answeredAt = KvDriverTesting::trace().size();
        return 0;
    });
    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(removals, 1, 20000);
    CController::GetInstance()->SetTaskQueuedHook(nullptr);
    QVERIFY(placed);
    if (otherPhone) {
        QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
        QCOMPARE(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceName, QStringLiteral("Ben's iPhone"));
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Connect")}));
        QCOMPARE(DriverTrace::count(QStringLiteral("Connect dev1")), 1);
    } else {
        // A late connection error would be told after this wait.
        AfterTimer errorWait(Delays::scaled(Delays::DeviceLeftReport));
        QVERIFY(errorWait.wait());
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
        QCOMPARE(page(m_window.get(), eDeviceConnectModel), ConnectPages::NoDevice);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::None);
    }
    const std::vector<std::string> trace = KvDriverTesting::trace();
    if (removalTold) {
        for (size_t i = answeredAt; i < trace.size(); ++i)
            QVERIFY2(trace[i].rfind("Connect dev0", 0) != 0, trace[i].c_str());
    }
    // The trust notice only.
    QCOMPARE(ModalGate::history().size(), 1);
}

void TestDeviceStates::invalidDeviceStaysOnConnectingPage()
{
    openWindow(device("Broken", R"("invalid": true, "invalidCode": 7)"));
    SeenMessageBox seen;
    answerMessageBox(1, &seen);
    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
    QVERIFY(seen.text.startsWith(QLatin1String("Connection Error! Please disconnect your device")));
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
    QCOMPARE(page(m_window.get(), eDeviceConnectModel), ConnectPages::Connecting);
    QCOMPARE(enabledTabs(m_window.get()), TabMask::None);
}

void TestDeviceStates::deviceWithoutEraseInterfaceShowsTheGuide()
{
    openWindow(device("No Interface iPhone", R"("noScrubkit": true)"));
    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(page(m_window.get(), eDeviceConnectModel), ConnectPages::Guide, 20000);
    QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
    QCOMPARE(enabledTabs(m_window.get()), TabMask::None);
    QVERIFY(!traceHas("Connect dev0"));
    QVERIFY(ModalGate::history().isEmpty());
    // Once it is removed the window asks for a device again.
    KvDriverTesting::unplug(0);
    QTRY_COMPARE_WITH_TIMEOUT(page(m_window.get(), eDeviceConnectModel), ConnectPages::NoDevice, 20000);
}

void TestDeviceStates::removalReturnsToNoDevicePage()
{
    openWindow(device("Anna's iPhone"));
    plugAndWaitReady();
    tabs(m_window.get()).at(3)->click();
    KVErasePrivateDataModel::GetInstance()->SwitchPage(ScanPages::Result);
    KvDriverTesting::unplug(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 20000);
    QCOMPARE(page(m_window.get(), eDeviceConnectModel), ConnectPages::NoDevice);
    QCOMPARE(enabledTabs(m_window.get()), TabMask::None);
    QCOMPARE(tabBar(m_window.get())->GetCurrentTabButton(), 0);
    QCOMPARE(page(m_window.get(), eErasePrivateDataModel), ScanPages::Start);
    QVERIFY(!KVErasePrivateDataModel::GetInstance()->ScanResultView()->IsShow());
    // No leave question on removal.
    QVERIFY(ModalGate::history().isEmpty());
}

void TestDeviceStates::secondDeviceLeavesTheFirstAlone()
{
    openWindow(device("Anna's iPhone") + ", " + device("Ben's iPhone"));
    plugAndWaitReady(0);
    // Anna's device is in the middle of an erase.
    tabs(m_window.get()).at(2)->click();
    KVEraseDeletedFilesModel::GetInstance()->SwitchPage(ScanPages::Erasing);
    m_window->SetControlWidgetEnabled(false);
    KvDriverTesting::clearTrace();

    // Counted after the window's own slots have seen the reports.
    QObject watching;
    int arrivals = 0;
    int removals = 0;
    connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevConnToPC, &watching, [&arrivals] { ++arrivals; });
    connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevDisconnFromPC, &watching,
            [&removals](qulonglong) { ++removals; });
    KvDriverTesting::plug(1);
    QTRY_COMPARE_WITH_TIMEOUT(arrivals, 1, 20000);
    KvDriverTesting::unplug(1);
    QTRY_COMPARE_WITH_TIMEOUT(removals, 1, 20000);

    QCOMPARE(m_window->GetCurrentModelIndex(), int(eEraseDeletedDataModel));
    QCOMPARE(page(m_window.get(), eEraseDeletedDataModel), ScanPages::Erasing);
    QCOMPARE(enabledTabs(m_window.get()), TabMask::only(eEraseDeletedDataModel));
    QVERIFY(!traceHas("Connect "));
    QVERIFY(ModalGate::history().isEmpty());
}

void TestDeviceStates::deviceLeftForTheOneWaiting()
{
    openWindow(device("Anna's iPhone") + ", " + device("Ben's iPhone"));
    plugAndWaitReady(0);
    KvDriverTesting::plug(1);
    QTRY_VERIFY_WITH_TIMEOUT(traceHas("AppleDevCallback 1 dev1"), 20000);
    KvDriverTesting::unplug(0);
    // Ben's device, which waited, is connected in turn.
    QTRY_VERIFY_WITH_TIMEOUT(traceHas("Connect dev1"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceName,
                              QStringLiteral("Ben's iPhone"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
}

void TestDeviceStates::restartResumesErase_data()
{
    QTest::addColumn<int>("modelIndex");
    QTest::addColumn<int>("fillTimes");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<bool>("fills");
    QTest::newRow("deleted, high") << 2 << 2 << ScanPages::Fill << true;
    QTest::newRow("deleted, low") << 2 << 0 << ScanPages::Finished << false;
    QTest::newRow("private, medium") << 3 << 1 << ScanPages::Fill << true;
    QTest::newRow("private, low") << 3 << 0 << ScanPages::Finished << false;
}

void TestDeviceStates::restartResumesErase()
{
    QFETCH(int, modelIndex);
    QFETCH(int, fillTimes);
    QFETCH(int, pageAfter);
    QFETCH(bool, fills);
    // The fill outlasts the test, so its page stays to be looked at.
    openWindow(device("Anna's iPhone", kEndlessFill));
    plugAndWaitReady();
    tabs(m_window.get()).at(modelIndex)->click();
    KVEraseScanModel* eraseModel = modelIndex == 2 ? static_cast<KVEraseScanModel*>(KVEraseDeletedFilesModel::GetInstance())
                                                   : KVErasePrivateDataModel::GetInstance();
    eraseModel->SafeConfirm()->m_nFillTimes = fillTimes;
    eraseModel->SwitchPage(ScanPages::Restart);
    m_window->SetControlWidgetEnabled(false);
    MainView::SetRestrartingFlag(true);

    waitForRestartWait(eraseModel->RestartView());
    KvDriverTesting::clearTrace();
    PageSequence pages(model(m_window.get(), modelIndex)->findChild<QStackedWidget*>());
    KvDriverTesting::plug(0);
    QVERIFY(pages.waitFor(pageAfter, DriverTrace::hangTimeout()));
    QCOMPARE(page(m_window.get(), modelIndex), pageAfter);
    QVERIFY(!MainView::m_bIsRestarting);
    QCOMPARE(m_window->GetCurrentModelIndex(), modelIndex);
    QCOMPARE(enabledTabs(m_window.get()), fills ? TabMask::only(modelIndex) : TabMask::All);
    // The fill operation is bound when the task is posted.
    QCOMPARE(traceHas("GetFillData dev0"), fills);
    // Off the fill page, the fill's end when the device goes is not followed.
    eraseModel->SwitchPage(ScanPages::Start);
}

void TestDeviceStates::eraseAllResumesAfterRestart_data()
{
    QTest::addColumn<int>("fillTimes");
    QTest::addColumn<int>("pageAfter");
    QTest::newRow("medium fills") << 1 << EraseAllPages::Fill;
    QTest::newRow("low finishes") << 0 << EraseAllPages::Finished;
}

void TestDeviceStates::eraseAllResumesAfterRestart()
{
    QFETCH(int, fillTimes);
    QFETCH(int, pageAfter);
    openWindow(device("Anna's iPhone", kEndlessFill));
    plugAndWaitReady();
    leaveForTheRestart(fillTimes);
    if (QTest::currentTestFailed())
        return;
    // Removal while restarting keeps the restart page.
    QCOMPARE(page(m_window.get(), eEraseAllDataModel), EraseAllPages::Restart);
    KvDriverTesting::clearTrace();
    PageSequence pages(model(m_window.get(), eEraseAllDataModel)->findChild<QStackedWidget*>());
    KvDriverTesting::plug(0);
    QVERIFY(pages.waitFor(pageAfter, DriverTrace::hangTimeout()));
    QCOMPARE(page(m_window.get(), eEraseAllDataModel), pageAfter);
    QCOMPARE(traceHas("GetFillData dev0"), fillTimes > 0);
    QCOMPARE(enabledTabs(m_window.get()), fillTimes > 0 ? TabMask::only(eEraseAllDataModel) : TabMask::All);
}

// Erase All Data waits on its restart page with the given passes to fill,
// and the phone leaves.
void TestDeviceStates::leaveForTheRestart(int fillTimes)
{
    tabs(m_window.get()).at(1)->click();
    KVEraseAllDataModel* eraseAll = KVEraseAllDataModel::GetInstance();
    eraseAll->m_nFillTimes = fillTimes;
    eraseAll->SwitchPage(EraseAllPages::Restart);
    m_window->SetControlWidgetEnabled(false);
    MainView::SetRestrartingFlag(true);

    QObject watching;
    int removals = 0;
    connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevDisconnFromPC, &watching,
            [&removals](qulonglong) { ++removals; });
    KvDriverTesting::unplug(0);
    QTRY_COMPARE_WITH_TIMEOUT(removals, 1, 20000);
}

// Erase All Data waits on its restart page and the phone comes back
// locked: *tip is the unlock notice shown then (null on a failure).
void TestDeviceStates::backLocked(EraseTipDialog** tip)
{
    *tip = nullptr;
    openWindow(device("Anna's iPhone"));
    plugAndWaitReady();
    leaveForTheRestart(0);
    if (QTest::currentTestFailed())
        return;
    KvDriverTesting::lock(0);
    KvDriverTesting::plug(0);
    EraseTipDialog* shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = m_window->findChild<EraseTipDialog*>()) && shown->isVisible(), 20000);
    *tip = shown;
}

void TestDeviceStates::removalDuringRestartRestartsTheWait()
{
    openWindow(device("Anna's iPhone"));
    plugAndWaitReady();
    tabs(m_window.get()).at(4)->click();
    KVEraseFragmentDataModel* fragments = KVEraseFragmentDataModel::GetInstance();
    fragments->SwitchPage(FragmentPages::Restore);
    MainView::SetRestrartingFlag(true);
    QVERIFY(!restartTimer(fragments->m_pRestartView)->isActive());
    waitForRestartWait(fragments->m_pRestartView);
    QCOMPARE(m_window->GetCurrentModelIndex(), int(eEraseFragmentDataModel));
    QCOMPARE(page(m_window.get(), eEraseFragmentDataModel), FragmentPages::Restore);
    QVERIFY(MainView::m_bIsRestarting);
}

// After its restart the phone stays locked: the unlock tip is shown, and
// quitting then ends at once instead of waiting for the phone.
void TestDeviceStates::quitWhileTheRestartedPhoneStaysLocked()
{
    EraseTipDialog* tip = nullptr;
    backLocked(&tip);
    if (!tip)
        return;
    QCOMPARE(page(m_window.get(), eEraseAllDataModel), EraseAllPages::Restart);

    std::atomic<bool> closed{false};
    std::thread watchdog([&closed] {
        for (int i = 0; i < 200 && !closed; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!closed)
            qFatal("the window did not close while the phone stayed locked");
    });
    QElapsedTimer clock;
    clock.start();
    m_window.reset();
    closed = true;
    watchdog.join();
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    KvDriverTesting::unlock(0);
}

// The unlock tip stands over the middle of the window, also when the
// window was moved after the tip was made and between its showings.
void TestDeviceStates::unlockTipCentredOnTheMovedWindow()
{
    openWindow(device("Anna's iPhone"));
    plugAndWaitReady();
    leaveForTheRestart(0);
    if (QTest::currentTestFailed())
        return;
    m_window->move(awayFromOrigin());
    KvDriverTesting::lock(0);
    KvDriverTesting::plug(0);
    EraseTipDialog* tip = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tip = m_window->findChild<EraseTipDialog*>()) && tip->isVisible(), 20000);
    QPoint offset = offCentre(tip);
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1 px right, %2 px below the middle").arg(offset.x()).arg(offset.y())));
    tip->hide();
    m_window->move(awayFromOrigin() + QPoint(60, 45));
    tip->show();
    offset = offCentre(tip);
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("shown again: %1 px right, %2 px below the middle").arg(offset.x()).arg(offset.y())));
    m_window.reset();
    KvDriverTesting::unlock(0);
}

// The lock watch belongs to the connection it was started for: the phone
// leaving while its notice is open closes the notice at once, and nothing
// of that watch shows it again; the phone's return, unlocked, starts a
// watch of its own, which finds it unlocked, and the run goes on.
void TestDeviceStates::lockWatchEndsWithItsConnection()
{
    EraseTipDialog* tip = nullptr;
    backLocked(&tip);
    if (!tip)
        return;

    // Looked at as soon as the window has heard the removal.
    QObject watching;
    bool openAtRemoval = true;
    int removals = 0;
    connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevDisconnFromPC, &watching,
            [&](qulonglong) {
                openAtRemoval = tip->isVisible();
                ++removals;
            });
    ShowCount shown;
    tip->installEventFilter(&shown);
    KvDriverTesting::unplug(0);
    QTRY_COMPARE_WITH_TIMEOUT(removals, 1, 20000);
    QVERIFY(!openAtRemoval);
    QVERIFY(!tip->isVisible());

    KvDriverTesting::clearTrace();
    KvDriverTesting::unlock(0);
    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(page(m_window.get(), eEraseAllDataModel), EraseAllPages::Finished, 20000);
    // The new watch asked the phone and heard it unlocked.
    QVERIFY(DriverTrace::waitFor(QStringLiteral("needInputPassword dev0 = false")));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown.shows, 0);
    QVERIFY(!tip->isVisible());
    QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
}

// An arrival is reported while the erase waits for the restart, but no
// device is listed any more: the user is told that no connect was posted.
void TestDeviceStates::arrivalWithNoDeviceLeftDuringRestart()
{
    openWindow(device("Anna's iPhone"));
    plugAndWaitReady();
    tabs(m_window.get()).at(1)->click();
    KVEraseAllDataModel::GetInstance()->SwitchPage(EraseAllPages::Restart);
    m_window->SetControlWidgetEnabled(false);
    MainView::SetRestrartingFlag(true);
    QObject watching;
    int removals = 0;
    connect(CTaskCallback::GetInstance(), &CTaskCallback::singalDevDisconnFromPC, &watching,
            [&removals](qulonglong) { ++removals; });
    KvDriverTesting::unplug(0);
    QTRY_COMPARE_WITH_TIMEOUT(removals, 1, 20000);
    QVERIFY(!CController::GetInstance()->HasDevice());
    SeenMessageBox seen;
    answerMessageBox(4, &seen);
    CTaskCallback::OnConnect(nullptr, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
    QCOMPARE(seen.text, QStringLiteral("PostConnectDevTask error!"));
    QCOMPARE(seen.title, QStringLiteral("warning"));
    QCOMPARE(page(m_window.get(), eEraseAllDataModel), EraseAllPages::Restart);
    QVERIFY(MainView::m_bIsRestarting);
}

void TestDeviceStates::iTunesTip()
{
    openWindow(device("Anna's iPhone"));
    SeenMessageBox seen;
    answerMessageBox(4, &seen);
    CTaskCallback::OnCloseiTunes();
    QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
    QCOMPARE(seen.text, QStringLiteral("Don't start iTunes and sync files when running the program to avoid data overwriting."));
    QCOMPARE(seen.title, QStringLiteral("Kelvaro tidradesk_tovi"));
    QCOMPARE(seen.buttons, 4);
}

void TestDeviceStates::fragmentHistoryWrittenOnce()
{
    openWindow(device("Anna's iPhone", R"("deviceKey": "key-anna")"));
    plugAndWaitReady();
    tabs(m_window.get()).at(4)->click();
    KVEraseFragmentDataModel* fragments = KVEraseFragmentDataModel::GetInstance();
    DEV_HISTORY_RECORD record(QStringLiteral("key-anna"));
    record.strWhatsAppSpaceSize = QStringLiteral("4096");
    fragments->m_vecDevHistory.push_back(record);
    fragments->SwitchPage(FragmentPages::Restore);
    MainView::SetRestrartingFlag(true);

    waitForRestartWait(fragments->m_pRestartView);
    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(page(m_window.get(), eEraseFragmentDataModel), FragmentPages::Finished, 20000);
    QVERIFY(fragments->m_vecDevHistory.empty());
    std::vector<DEV_HISTORY_RECORD> written;
    CommonTools::ReadDevHistoryRecord(written);
    QCOMPARE(int(written.size()), 1);
    QCOMPARE(written.front().strWhatsAppSpaceSize, QStringLiteral("4096"));
    QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
}

void TestDeviceStates::securityLevel_data()
{
    QTest::addColumn<int>("modelIndex");
    QTest::newRow("one-click") << 0;
    QTest::newRow("private data") << 3;
}

void TestDeviceStates::securityLevel()
{
    QFETCH(int, modelIndex);
    openWindow(device("Anna's iPhone"));
    plugAndWaitReady();
    tabs(m_window.get()).at(modelIndex)->click();
    QMetaObject::invokeMethod(m_window.get(), "slotMenuLevel", Q_ARG(int, 0));
    QCOMPARE(MainView::s_iSetLevel, 0);
    QCOMPARE(m_window->GetCurrentModelIndex(), modelIndex);
}

TIDRA_TEST_MAIN(TestDeviceStates)
#include "tst_devicestates.moc"
