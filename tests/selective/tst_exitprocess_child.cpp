// The runs tst_exitprocess leaves through Exit, each in a process of its
// own: started by that test, not by CTest. A function drives the real main
// window to its run, then clicks Exit inside the application's own event
// loop and prints what happened: "EXIT <ms since the epoch>" at the click,
// then "CLOSED" once the window has gone, or "STAYED <the box's text>" when
// the window stayed (and the process then ends at once).

#include "SelectiveRunTools.h"

#include "AppStartup.h"
#include "KvDriverTesting.h"
#include "MessageBoxScript.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace SelectiveRun;

class ExitRuns : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainView> m_window;

    static void say(const QByteArray& line)
    {
        std::fputs((line + '\n').constData(), stdout);
        std::fflush(stdout);
    }

    // Exit answered OK, clicked inside the application's event loop, which
    // ends as the program's does when its window closes.
    void exitInTheEventLoop()
    {
        SeenMessageBox seen;
        QTimer::singleShot(0, m_window.get(), [this, &seen] {
            answerMessageBox(KVMessageBox::Ok, &seen);
            say("EXIT " + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
            m_window->findChild<QAbstractButton*>(QStringLiteral("btnClose"))->click();
            if (m_window->isVisible()) {
                say("STAYED " + seen.text.toUtf8());
                std::_Exit(0);
            }
            say("CLOSED");
        });
        QApplication::setQuitOnLastWindowClosed(true);
        QApplication::exec();
    }

    // Erase Private Data chosen and its Scan clicked.
    void startScan()
    {
        ShellTest::tabs(m_window.get()).at(eErasePrivateDataModel)->click();
        ScanFixture::model(eErasePrivateDataModel)
            ->findChild<EraseTabPage*>()
            ->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))
            ->click();
    }

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
        prepareRun();
    }

    // The scan's backup under way.
    void scanBackup()
    {
        openWindow(m_window, phone(R"("backup": {"durationMs": 2000000, "steps": 100}, )"));
        KvDriverTesting::holdAfter("^OnStateChange dev0 BackupDevData 73 ");
        startScan();
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 BackupDevData 73 ")));
        KvDriverTesting::release();
        exitInTheEventLoop();
    }

    // The restore under way.
    void restore()
    {
        openWindow(m_window, phone(R"("restore": {"durationMs": 2000000, "steps": 100}, )"));
        scan(m_window.get(), eErasePrivateDataModel);
        KvDriverTesting::holdAfter("^OnStateChange dev0 RestoreDevData 75 ");
        confirm(m_window.get(), eErasePrivateDataModel, 2);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 RestoreDevData 75 ")));
        KvDriverTesting::release();
        exitInTheEventLoop();
    }

    // A category erase under way: one driver operation of an hour (three
    // minutes at the time scale the test gives this run).
    void categoryErase()
    {
        QByteArray device = slowErase(phone());
        device.replace("\"eraseMs\": 500000", "\"eraseMs\": 3600000");
        openWindow(m_window, device);
        scan(m_window.get(), eErasePrivateDataModel);
        confirm(m_window.get(), eErasePrivateDataModel, 2);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Run dev0 Erase")));
        QCOMPARE(ScanFixture::currentPage(eErasePrivateDataModel), ScanPages::Erasing);
        exitInTheEventLoop();
    }
};

TIDRA_TEST_MAIN(ExitRuns)
#include "tst_exitprocess_child.moc"
