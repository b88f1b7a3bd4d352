// Erase Private Data runs interrupted by the device or the window, through
// the real main window against the simulated driver: a device that does not
// come back after its restart, one unplugged while the run is under way,
// another phone coming and going, a hidden window, and a stopped scan
// before the erase.

#include "SelectiveRunTest.h"

#include "AppStartup.h"
#include "CEraseDataWid.h"
#include "CTaskCallback.h"
#include "Delays.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "Screenshot.h"

#include <QLabel>
#include <QPushButton>

#include <atomic>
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
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Finished, 30000);
        const QString timeout = QStringLiteral("Connection timeout! Please disconnect your device and reconnect it. Then "
                                               "unlock your device and click \"OK\" to continue. ");
        QCOMPARE(first.title, QStringLiteral("Warning"));
        QCOMPARE(first.text, timeout);
        QCOMPARE(*second, timeout);
        QCOMPARE(m_pages, (QList<int>{ScanPages::Confirm, ScanPages::Erasing, ScanPages::Restart, ScanPages::Finished}));
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::All);
    }

    // The phone unplugged during the erase wait, the restore or the fill:
    // every feature back on its start page, one box naming the feature and
    // saying the run did not finish; plugged again, the window is ready and
    // no run resumes.
    void unplugCutsTheRunOff_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("atPage");
        QTest::newRow("erase wait") << slowErase(phone()) << 1 << ScanPages::Erasing;
        QTest::newRow("restore") << phone(R"("restore": {"durationMs": 2000000, "steps": 4}, )") << 2 << ScanPages::Restart;
        QTest::newRow("fill") << phone(R"("fill": {"durationMs": 2000000, "steps": 4}, )") << 0 << ScanPages::Fill;
    }
    void unplugCutsTheRunOff()
    {
        QFETCH(QByteArray, device);
        QFETCH(int, level);
        QFETCH(int, atPage);
        openWindow(device);
        scan(3);
        KvDriverTesting::clearTrace();
        recordPages(this, 3, &m_pages);
        confirm(m_window.get(), 3, level);
        // The page passes with its run: seen in the recorded pages, the
        // device unplugged at once.
        QVERIFY(QTest::qWaitFor([this, atPage] { return m_pages.contains(atPage); },
                                DriverTrace::hangTimeout(5 * 500000)));
        QCOMPARE(page(3), atPage);
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        const int restores = runs("RestoreDevData");
        const int fills = runs("FillData");
        QCOMPARE(seen.text, QStringLiteral("Erase Private Data did not finish: the device was disconnected while it was "
                                           "running. Connect your device and scan again to see what is left."));
        for (int index = eOneKeyClearModel; index <= eEraseFragmentDataModel; ++index)
            QCOMPARE(ShellTest::page(m_window.get(), index), 0);
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::None);
        // The erases under way fail with the device gone; none moves a page.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Erase")}));
        QCOMPARE(page(3), ScanPages::Start);
        QCOMPARE(runs("RestoreDevData"), restores);
        QVERIFY(!m_pages.contains(ScanPages::Stopped) && !m_pages.contains(ScanPages::Failure)
                && !m_pages.contains(ScanPages::Finished));

        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(ShellTest::enabledTabs(m_window.get()), TabMask::All, 30000);
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel));
        QCOMPARE(page(3), ScanPages::Start);
        QCOMPARE(runs("RestoreDevData"), restores);
        QCOMPARE(runs("FillData"), fills);
        QVERIFY(!m_pages.contains(ScanPages::Finished));
    }

    // The phone unplugged during a scan's backup: one box saying the scan
    // did not finish, every feature back on its start page.
    void unplugCutsTheScanOff_data()
    {
        QTest::addColumn<int>("feature");
        QTest::addColumn<QString>("name");
        QTest::newRow("Erase Deleted Files") << 2 << "The Erase Deleted Files scan";
        QTest::newRow("Erase Private Data") << 3 << "The Erase Private Data scan";
    }
    void unplugCutsTheScanOff()
    {
        QFETCH(int, feature);
        QFETCH(QString, name);
        openWindow(phone());
        KvDriverTesting::clearTrace();
        KvDriverTesting::holdAfter("^OnStateChange dev0 BackupDevData 73 ");
        ShellTest::tabs(m_window.get()).at(feature)->click();
        ScanFixture::model(feature)->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 BackupDevData 73 ")));
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 30000);
        KvDriverTesting::release();
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QCOMPARE(seen.text, name + QStringLiteral(" did not finish: the device was disconnected while it was running. "
                                                  "Connect your device and scan again."));
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")}));
        for (int index = eOneKeyClearModel; index <= eEraseFragmentDataModel; ++index)
            QCOMPARE(ShellTest::page(m_window.get(), index), 0);
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::None);
    }

    // Another phone plugged and unplugged during the erase wait says
    // nothing: the run goes on to its end.
    void anotherPhoneLeavingSaysNothing()
    {
        openWindow(slowErase(phone()) + ", " + ShellTest::device("Other Phone", R"("deviceKey": "OTHER-KEY")"));
        scan(3);
        recordPages(this, 3, &m_pages);
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Erasing, 30000);
        KvDriverTesting::plug(1);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("AppleDevCallback 1 dev1")));
        KvDriverTesting::unplug(1);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Finished, 60000);
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eErasePrivateDataModel));
        QCOMPARE(ModalGate::pendingAnswers(), 0);
    }

    // Hiding the window (as minimising does) during the erase wait keeps
    // the wait page's grid; its items go when the run leaves the page.
    void hiddenWindowKeepsTheEraseGrid()
    {
        openWindow(slowErase(phone()));
        scan(3);
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Erasing, 30000);
        auto* grid = pageWidget(3, ScanPages::Erasing)->findChild<CEraseDataWid*>();
        QVERIFY(grid);
        auto items = [grid] { return grid->findChildren<QLabel*>(QStringLiteral("itemText")).size(); };
        const int shown = items();
        QVERIFY(shown > 0);
        m_window->hide();
        QCoreApplication::processEvents();
        m_window->show();
        QCOMPARE(page(3), ScanPages::Erasing);
        QCOMPARE(items(), shown);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Restart, 60000);
        QCOMPARE(items(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Finished, 60000);
    }

    // A full scan, Back, a scan stopped while its first load ends: no
    // WeChat row, and Erase Now erases no WeChat chat of either account.
    void stoppedScanErasesNoUnshownWeChat()
    {
        openWindow(phone());
        KVScanResultView* p = scan(3);
        QCOMPARE(CGlobalData::GetInstance()->m_obLWeChatAccount.size(), 2);
        QVERIFY(ScanFixture::row(p, QStringLiteral("WeChat-2")));
        answerMessageBox(1);
        p->findChild<KVCustomNOButton*>(QStringLiteral("btnBack"))->click();
        QCOMPARE(page(3), ScanPages::Start);

        // Stop as soon as the messages have loaded: the loader waits until
        // the Stop is confirmed, so the later loads are cancelled.
        auto stopped = std::make_shared<std::atomic<bool>>(false);
        const QMetaObject::Connection stop = connect(
            CTaskCallback::GetInstance(), &CTaskCallback::signalLoadSMSData, this,
            [this, p, stopped] {
                if (stopped->exchange(true))
                    return;
                QMetaObject::invokeMethod(
                    this,
                    [p] {
                        answerMessageBox(1);
                        for (QPushButton* button : p->findChildren<QPushButton*>(QStringLiteral("pushButton_2"))) {
                            if (button->isVisible())
                                button->click();
                        }
                    },
                    Qt::BlockingQueuedConnection);
            },
            Qt::DirectConnection);
        scan(3);
        disconnect(stop);
        QVERIFY(stopped->load());
        QVERIFY(!ScanFixture::row(p, QStringLiteral("WeChat-2")));
        // The reset emptied every account; the stopped scan loaded none.
        QCOMPARE(wechatChats(0), QStringList());
        QCOMPARE(wechatChats(1), QStringList());

        KvDriverTesting::clearTrace();
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Finished, 60000);
        const QStringList calls = eraseCalls();
        QVERIFY(!calls.isEmpty());
        QVERIFY2(!calls.join(QLatin1Char('|')).contains(QLatin1String("wechat")), qPrintable(calls.join(QLatin1Char('|'))));

        // Both accounts keep their chats.
        pageWidget(3, ScanPages::Finished)->findChild<QPushButton*>()->click();
        QCOMPARE(page(3), ScanPages::Start);
        scan(3);
        QCOMPARE(wechatChats(0), (QStringList{"Li", "Wu"}));
        QCOMPARE(wechatChats(1), (QStringList{"Qian", "Zhao"}));
    }
};

TIDRA_TEST_MAIN(TestSelectiveInterrupts)
#include "tst_selectiveinterrupts.moc"
