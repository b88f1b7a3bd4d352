/*
 * Drives MainView as a user would, from its first display to exit: device arrival and removal, tab
 * switching, title bar layout, settings files and the dialogs it opens. Tests that need a device
 * go through readyWindow, which plays a profile, opens the window, plugs the device in and waits
 * for the tabs. Dialog answers are queued before the action that opens the dialog, and a pending
 * count of 0 afterwards shows that the dialog really came up. The exit tests swap in a process
 * runner that records calls, so they can check which helper programs are started and in what
 * order.
 */
#include "AppPaths.h"
#include "AppStartup.h"
#include "DeviceInfoWidget.h"
#include "EraseTabPage.h"
#include "KVEraseAllDataModel.h"
#include "KVEraseDeletedFilesModel.h"
#include "KVEraseFragmentDataModel.h"
#include "KVScanResultView.h"
#include "MessageBoxScript.h"
#include "RecordingProcessRunner.h"
#include "ShellTestTools.h"
#include "ZeroTimers.h"

#include <QFile>
#include <QLabel>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QSignalSpy>

using namespace ShellTest;

class TestMainView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithoutDevice();
    void featuresBuiltWhenFirstShown();
    void settingsFilesCreatedWhenMissing();
    void settingsFilesLeftWhenPresent();
    void menuBarBesideTheWindowButtons();
    void productNameInTheMiddleOfTheTitleBar();
    void lockingTabsKeepsTheCurrentOne();
    void leaveQuestion_data();
    void leaveQuestion();
    void leavingEraseAllNeverAsks();
    void sameTabAgainOpensStartPage();
    void securityLevelFromMenu();
    void aboutFromMenu();
    void exitOk();
    void exitCancel();
    void exitDuringDeviceWorkKeepsBackup();
    // Last: it sets the program's skin up.
    void onlyAnimationsOnScreenRun();

private:
    void openWindow();
    void readyWindow();

    // Kept as a member so that cleanup still receives the window when a failed check returns from
    // the test early.
    std::unique_ptr<MainView> m_window;
};

// The starting point is a machine with no device; readyWindow and featuresBuiltWhenFirstShown play
// a profile over it before opening their window.
void TestMainView::init()
{
    playNoDevice();
}

void TestMainView::cleanup()
{
    finish(m_window);
}

void TestMainView::openWindow()
{
    m_window.reset(new MainView(nullptr));
    m_window->show();
}

// A window with a ready device.
void TestMainView::readyWindow()
{
    // The profile has to be in place before the window opens, and the plug comes after it. Nothing
    // here relies on the window having reacted when plug returns: the tabs are polled until all
    // are enabled, which is the sign that the device is ready. On a timeout the failure is
    // recorded, but only this helper returns.
    playProfile("{\"devices\": [" + device("Anna's iPhone") + "]}");
    openWindow();
    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
}

void TestMainView::startsWithoutDevice()
{
    openWindow();
    QCOMPARE(MainView::GetMainView(), m_window.get());
    QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
    QCOMPARE(page(m_window.get(), eDeviceConnectModel), ConnectPages::NoDevice);
    QCOMPARE(m_window->size(), QSize(1013, 662));
    QCOMPARE(m_window->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QCOMPARE(tabs(m_window.get()).size(), 5);
    QCOMPARE(enabledTabs(m_window.get()), TabMask::None);
    // Tab 0 is the current button although the connection page is showing: that page has no tab of
    // its own, which is also why the stack holds six pages for five tabs.
    QCOMPARE(tabBar(m_window.get())->GetCurrentTabButton(), 0);
    QCOMPARE(modelStack(m_window.get())->count(), 6);
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lbProduct"))->text(), QStringLiteral("Kelvaro tidradesk_tovi"));
}

// Only the connection pages are built with the window; a feature's pages are
// built when its tab first shows, and show the device already in use.
void TestMainView::featuresBuiltWhenFirstShown()
{
    playProfile("{\"devices\": [" + device("Anna's iPhone") + "]}");
    openWindow();
    // Relies on the feature models being numbered without gaps from eOneKeyClearModel up to just
    // before eDeviceConnectModel.
    for (int index = eOneKeyClearModel; index < eDeviceConnectModel; ++index)
        QVERIFY(!m_window->BuiltModel(index));
    QVERIFY(!KVEraseAllDataModel::GetInstance());
    QVERIFY(!KVEraseFragmentDataModel::GetInstance());

    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
    // A ready device brings up the first feature by itself, so that one is built without a click
    // while the others still wait.
    QVERIFY(m_window->BuiltModel(eOneKeyClearModel));
    QVERIFY(!m_window->BuiltModel(eEraseAllDataModel));

    // A removal leaves the features not shown unbuilt.
    KvDriverTesting::unplug(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 20000);
    QCOMPARE(page(m_window.get(), eDeviceConnectModel), ConnectPages::NoDevice);
    QVERIFY(!m_window->BuiltModel(eEraseFragmentDataModel));

    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
    // These values serve both as tab positions and as model indexes, so the two numberings have to
    // stay the same.
    for (int index : {int(eEraseAllDataModel), int(eEraseFragmentDataModel)}) {
        tabs(m_window.get()).at(index)->click();
        QCOMPARE(m_window->GetCurrentModelIndex(), index);
        // The count was already six before the feature pages were built. Building one must
        // therefore not add to the stack, or the later indexes would shift.
        QCOMPARE(modelStack(m_window.get())->count(), 6);
        KVModel* shown = m_window->BuiltModel(index);
        QVERIFY(shown);
        QCOMPARE(modelStack(m_window.get())->currentWidget(), shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(page(m_window.get(), index), 0);
        auto* name = shown->findChild<EraseTabPage*>()->findChild<DeviceInfoWidget*>()->findChild<QLabel*>(
            QStringLiteral("labelName"));
        // This page did not exist when the device was plugged in, so the name shows that a late
        // page picks up the current device. Only the start is compared, which allows for more text
        // after the name.
        QVERIFY2(name->text().startsWith(QStringLiteral("Anna's iPhone")), qPrintable(name->text()));
    }
    // Its tab was never clicked, so even after a removal and a second plug it must not have been
    // built.
    QVERIFY(!m_window->BuiltModel(eEraseDeletedDataModel));
}

void TestMainView::settingsFilesCreatedWhenMissing()
{
    const QString dir = AppPaths::executableDir();
    for (const char* name : {"/clean.ini", "/config.ini", "/CleanSizeConfig.ini"})
        QFile::remove(dir + QLatin1String(name));
    openWindow();
    for (const char* name : {"/clean.ini", "/config.ini", "/CleanSizeConfig.ini"})
        QVERIFY2(QFile::exists(dir + QLatin1String(name)), name);
}

void TestMainView::settingsFilesLeftWhenPresent()
{
    const QString dir = AppPaths::executableDir();
    for (const char* name : {"/clean.ini", "/config.ini", "/CleanSizeConfig.ini"}) {
        QFile file(dir + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The planted content is unlike real settings, so any rewrite by the window shows up in
        // the byte comparison below. Each QFile closes at the end of its loop turn, before the
        // window opens.
        file.write("[kept]\nvalue=1\n");
    }
    openWindow();
    for (const char* name : {"/clean.ini", "/config.ini", "/CleanSizeConfig.ini"}) {
        QFile file(dir + QLatin1String(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[kept]\nvalue=1\n"));
    }
}

void TestMainView::menuBarBesideTheWindowButtons()
{
    openWindow();
    auto* bar = m_window->findChild<QMenuBar*>(QStringLiteral("menuBar"));
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QVERIFY(!bar->isNativeMenuBar());
    QWidget* title = m_window->findChild<QWidget*>(QStringLiteral("widgetTitle"));
    // geometry() is relative to the parent widget. The comparisons below make sense only while the
    // bar, the button box and the product name all sit directly in the title widget.
    QCOMPARE(bar->parentWidget(), title);
    // Right of the window buttons, clear of the product name.
    QWidget* buttons = m_window->findChild<QWidget*>(QStringLiteral("btnBox"));
    QWidget* product = m_window->findChild<QWidget*>(QStringLiteral("lbProduct"));
    QVERIFY(bar->geometry().left() >= buttons->geometry().right());
    QVERIFY(bar->geometry().right() < product->geometry().left());
    QVERIFY(title->rect().contains(bar->geometry()));
}

void TestMainView::productNameInTheMiddleOfTheTitleBar()
{
    openWindow();
    QWidget* title = m_window->findChild<QWidget*>(QStringLiteral("widgetTitle"));
    QWidget* logo = m_window->findChild<QWidget*>(QStringLiteral("lbLogo"));
    auto* product = m_window->findChild<QLabel*>(QStringLiteral("lbProduct"));
    // From the logo's left edge to the end of the name.
    const int textWidth = product->fontMetrics().horizontalAdvance(product->text());
    const double middle = (logo->x() + product->x() + textWidth) / 2.0;
    QVERIFY2(qAbs(middle - title->width() / 2.0) <= 3,
             qPrintable(QStringLiteral("the name's middle is at %1 of %2").arg(middle).arg(title->width())));
}

void TestMainView::lockingTabsKeepsTheCurrentOne()
{
    readyWindow();
    tabs(m_window.get()).at(3)->click();
    QCOMPARE(m_window->GetCurrentModelIndex(), 3);
    // Locking disables every tab but the current one, here index 3, and must not move the
    // selection. Unlocking enables all five again.
    m_window->SetControlWidgetEnabled(false);
    QCOMPARE(enabledTabs(m_window.get()), TabMask::only(eErasePrivateDataModel));
    QCOMPARE(tabBar(m_window.get())->GetCurrentTabButton(), 3);
    m_window->SetControlWidgetEnabled(true);
    QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
}

// Animations on pages out of view would keep the idle program busy.
void TestMainView::onlyAnimationsOnScreenRun()
{
    // With the program's pictures, so the pages' animations can play.
    AppStartup::ConfigureSkin();
    // The window is built after the skin is set up, so that its labels find their pictures.
    readyWindow();
    for (int tab = 0; tab < 5; ++tab) {
        tabs(m_window.get()).at(tab)->click();
        // The starts and stops the switch queued have been judged, and a
        // movie on screen has shown two more frames.
        QVERIFY(waitForZeroTimers());
        QList<QMovie*> shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QLabel* label : top->findChildren<QLabel*>()) {
                if (label->movie() && label->movie()->state() == QMovie::Running && label->isVisible())
                    shown << label->movie();
            }
        }
        // A tab without a visible running animation skips the wait and goes straight to the check
        // for hidden ones. Otherwise two frames of the first movie must arrive, and the event loop
        // runs meanwhile.
        if (!shown.isEmpty()) {
            QSignalSpy frames(shown.first(), &QMovie::frameChanged);
            QVERIFY(QTest::qWaitFor([&frames] { return frames.count() >= 2; }, 30000));
        }
        QStringList running;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QLabel* label : top->findChildren<QLabel*>()) {
                // isVisible() is false as soon as any ancestor is hidden, so this also catches
                // labels on stacked pages that are not current. The file names are gathered to
                // make a failure point at the animation.
                if (label->movie() && label->movie()->state() == QMovie::Running && !label->isVisible())
                    running << label->movie()->fileName();
            }
        }
        QVERIFY2(running.isEmpty(), qPrintable(QString("tab %1: %2").arg(tab).arg(running.join(", "))));
    }
}

// Answer 1 is yes, 2 is no and 0 stands for closing the box. The test moves from tab 2 to tab 1,
// so shownAfter is 1 when leaving goes ahead and 2 when it does not.
void TestMainView::leaveQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shownAfter");
    QTest::newRow("yes leaves") << 1 << 1;
    QTest::newRow("no stays") << 2 << 2;
    QTest::newRow("closed stays") << 0 << 2;
}

void TestMainView::leaveQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, shownAfter);
    readyWindow();
    tabs(m_window.get()).at(2)->click();
    // Jumps straight to the result page, which gives the window a result to lose without running a
    // scan.
    KVEraseDeletedFilesModel::GetInstance()->SwitchPage(ScanPages::Result);
    QVERIFY(KVEraseDeletedFilesModel::GetInstance()->ScanResultView()->IsShow());

    SeenMessageBox seen;
    answerMessageBox(answer, &seen);
    tabs(m_window.get()).at(1)->click();
    QCOMPARE(ModalGate::pendingAnswers(), 0);
    QCOMPARE(seen.text, QStringLiteral("If you leave, the scanning result won't be saved. Are you sure you want to leave?"));
    QCOMPARE(seen.title, QStringLiteral("Warning"));
    // 3 is the sum of the yes answer 1 and the no answer 2, the two buttons offered.
    QCOMPARE(seen.buttons, 3);
    QCOMPARE(m_window->GetCurrentModelIndex(), shownAfter);
    // The click was on tab 1, so after a refusal the tab bar must mark tab 2 again; otherwise it
    // would disagree with the page shown.
    QCOMPARE(tabBar(m_window.get())->GetCurrentTabButton(), shownAfter);
}

void TestMainView::leavingEraseAllNeverAsks()
{
    readyWindow();
    tabs(m_window.get()).at(1)->click();
    model(m_window.get(), 1)->SwitchPage(EraseAllPages::Start);
    tabs(m_window.get()).at(4)->click();
    QCOMPARE(m_window->GetCurrentModelIndex(), 4);
    // No answer was queued, and an empty history shows that no dialog was opened on the way from
    // tab 1 to tab 4.
    QVERIFY(ModalGate::history().isEmpty());
}

void TestMainView::sameTabAgainOpensStartPage()
{
    readyWindow();
    tabs(m_window.get()).at(4)->click();
    KVEraseFragmentDataModel::GetInstance()->SwitchPage(FragmentPages::Apps);
    answerMessageBox(1);
    // Asks for the model that is already current. The queued answer must be used up, so the
    // question comes even though the tab stays the same, and accepting it returns the page from
    // Apps to Start. If the call did not reach its slot, the answer would stay pending and the
    // next check would fail.
    QMetaObject::invokeMethod(m_window.get(), "SwitchModel", Q_ARG(int, 4));
    QCOMPARE(ModalGate::pendingAnswers(), 0);
    QCOMPARE(page(m_window.get(), 4), FragmentPages::Start);
}

void TestMainView::securityLevelFromMenu()
{
    openWindow();
    // Runs on the dialog once it is open, in place of a user. If either button is missing it
    // returns 0 without clicking, so the level is not confirmed.
    ModalGate::enqueue([](QWidget* dialog) -> QVariant {
        auto* low = dialog->findChild<QAbstractButton*>(QStringLiteral("radioButton_2"));
        auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("pushButton_ok"));
        if (!low || !confirm)
            return 0;
        low->click();
        confirm->click();
        return 1;
    });
    QMenu* help = m_window->findChild<QMenu*>(QStringLiteral("helpMenu"));
    // The action is looked up by its text because the number of link entries ahead of it can vary.
    // Without a match nothing is triggered, and the pending answer makes the test fail.
    for (QAction* action : help->actions()) {
        if (action->text() == QLatin1String("Set Security Level"))
            action->trigger();
    }
    QCOMPARE(ModalGate::pendingAnswers(), 0);
    QCOMPARE(MainView::s_iSetLevel, 2);
}

void TestMainView::aboutFromMenu()
{
    openWindow();
    // The support and home links, one under the other, start at one x.
    QList<int> linkStarts;
    ModalGate::enqueue([&linkStarts](QWidget* dialog) -> QVariant {
        // Delivers outstanding layout requests first, since positions read before that may not be
        // final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const char* name : {"labelSupportLink", "labelHomeLink"}) {
            auto* link = dialog->findChild<QLabel*>(QLatin1String(name));
            // Both positions are mapped to the dialog, as the labels may have different parents. A
            // missing label gives -1, which the checks below reject: the first must be above 0 and
            // the second equal to it.
            linkStarts << (link ? link->mapTo(dialog, QPoint()).x() : -1);
        }
        return 0;
    });
    QMenu* help = m_window->findChild<QMenu*>(QStringLiteral("helpMenu"));
    for (QAction* action : help->actions()) {
        if (action->text() == QLatin1String("&About"))
            action->trigger();
    }
    QCOMPARE(ModalGate::pendingAnswers(), 0);
    QVERIFY(ModalGate::history().last().startsWith(QLatin1String("CAbout")));
    QCOMPARE(linkStarts.size(), 2);
    QVERIFY(linkStarts.first() > 0);
    QCOMPARE(linkStarts.last(), linkStarts.first());
}

void TestMainView::exitOk()
{
    openWindow();
    // The recorder has to be in place before the close button is clicked, because the exit itself
    // starts the processes. The cancel test uses it to show that nothing is started.
    RecordingProcessRunner runner;
    SeenMessageBox seen;
    answerMessageBox(4, &seen);
    m_window->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    QCOMPARE(seen.text, QStringLiteral("Are you sure you want to exit the program?"));
    // 12 is the sum of 4, which confirms the exit here, and 8, which exitCancel uses to stay.
    QCOMPARE(seen.buttons, 12);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(runner.calls.size(), 2);
    QCOMPARE(runner.calls.at(0).program, AppPaths::executableDir() + QStringLiteral("/purgedir"));
    // Detached, so that the helper does not depend on the program that is about to end.
    QVERIFY(runner.calls.at(0).detached);
    QCOMPARE(runner.calls.at(1).program, QStringLiteral("pkill"));
    QCOMPARE(runner.calls.at(1).arguments, QStringList({QStringLiteral("-x"), QStringLiteral("faultPost")}));
}

void TestMainView::exitCancel()
{
    openWindow();
    RecordingProcessRunner runner;
    answerMessageBox(8);
    m_window->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    QVERIFY(m_window->isVisible());
    QVERIFY(runner.calls.isEmpty());
}

void TestMainView::exitDuringDeviceWorkKeepsBackup()
{
    readyWindow();
    // Locking the tabs is how this test puts the window into the state of running device work,
    // without starting any.
    m_window->SetControlWidgetEnabled(false);
    RecordingProcessRunner runner;
    SeenMessageBox seen;
    answerMessageBox(4, &seen);
    m_window->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    QVERIFY(seen.text.contains(QLatin1String("backup on this computer is kept")));
    QVERIFY(!m_window->isVisible());
    // The run ends as its Stop ends it: the backup process first.
    QCOMPARE(runner.calls.size(), 2);
    // Both exits make two calls, so the first one tells them apart: here the backup process is
    // stopped by exact name, where exitOk expects purgedir. The second call is the same in both.
    QCOMPARE(runner.calls.at(0).program, QStringLiteral("pkill"));
    QCOMPARE(runner.calls.at(0).arguments, QStringList({QStringLiteral("-x"), QStringLiteral("MobileBackupMac")}));
    QCOMPARE(runner.calls.at(1).arguments, QStringList({QStringLiteral("-x"), QStringLiteral("faultPost")}));
}

TIDRA_TEST_MAIN(TestMainView)
#include "tst_mainview.moc"
