// Erase Private Data runs interrupted by the device, through the real main
// window against the simulated driver: a device that does not come back
// after its restart, and one unplugged while the erases run.

#include "SelectiveRunTest.h"

#include "AppStartup.h"
#include "Delays.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "Screenshot.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace SelectiveRun;

class TestSelectiveInterrupts : public SelectiveRunTest
{
    Q_OBJECT

private slots:
    // A device that does not come back after its restart: the time-out
    // warning comes again and again until it is plugged; then the run goes on.
    void restartTimeOutRepeatsUntilTheDeviceReturns()
    {
        openWindow(phone(R"("restartMs": 86400000, )"));
        scan(3);
        // The restart watchdog fires after 1.5 s.
        Delays::setScale(0.005);
        recordPages(this, 3, &m_pages);
        confirm(m_window.get(), 3, 2);
        SeenMessageBox first;
        answerMessageBox(4, &first);
        auto second = std::make_shared<QString>();
        ModalGate::enqueue([second](QWidget* dialog) -> QVariant {
            *second = dialog->findChild<QLabel*>(QStringLiteral("label"))->text();
            Screenshot::save(dialog, QStringLiteral("selective_restart_timeout"));
            KvDriverTesting::plug(0);
            dialog->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
            return 4;
        });
        QTRY_COMPARE_WITH_TIMEOUT(page(3), 9, 30000);
        const QString timeout = QStringLiteral("Connection timeout! Please disconnect your device and reconnect it. Then "
                                               "unlock your device and click \"OK\" to continue. ");
        QCOMPARE(first.title, QStringLiteral("Warning"));
        QCOMPARE(first.text, timeout);
        QCOMPARE(*second, timeout);
        QCOMPARE(m_pages, (QList<int>{3, 4, 5, 9}));
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), 0x1f);
    }

    // Unplugged while the erases run: every feature back on its start page,
    // no restore; plugged again, the window is ready and no run resumes.
    void unplugDuringTheWaitResetsEveryFeature()
    {
        openWindow(slowErase(phone()));
        scan(3);
        KvDriverTesting::clearTrace();
        recordPages(this, 3, &m_pages);
        confirm(m_window.get(), 3, 1);
        // The erase wait page passes with the erases: seen in the recorded
        // pages, the device unplugged at once.
        QVERIFY(QTest::qWaitFor([this] { return m_pages.contains(4); }, DriverTrace::hangTimeout(5 * 500000)));
        QCOMPARE(page(3), 4);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 30000);
        for (int index = eOneKeyClearModel; index <= eEraseFragmentDataModel; ++index)
            QCOMPARE(ShellTest::page(m_window.get(), index), 0);
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), 0);
        // The erases under way fail with the device gone; none moves a page.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Erase")}));
        QCOMPARE(page(3), 0);
        QCOMPARE(runs("RestoreDevData"), 0);

        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(ShellTest::enabledTabs(m_window.get()), 0x1f, 30000);
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel));
        QCOMPARE(page(3), 0);
        QCOMPARE(runs("RestoreDevData"), 0);
    }
};

TIDRA_TEST_MAIN(TestSelectiveInterrupts)
#include "tst_selectiveinterrupts.moc"
