// Erase All Data from start to end through the real main window against the
// simulated driver.

#include "DriverTrace.h"
#include "EraseAllFlow.h"
#include "InterruptionTable.h"
#include "PostWatch.h"
#include "ProgressHeaderProbe.h"
#include "Screenshot.h"


using namespace EraseAllFlow;

class TestEraseAllFlow : public EraseAllFlowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void wholeRunAtEachLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fills");
        QTest::addColumn<QList<int>>("sequence");
        using namespace EraseAllPages;
        QTest::newRow("High") << 0 << 2 << QList<int>{Confirm, Progress, Restart, Fill, Finished};
        QTest::newRow("Medium") << 1 << 1 << QList<int>{Confirm, Progress, Restart, Fill, Finished};
        QTest::newRow("Low") << 2 << 0 << QList<int>{Confirm, Progress, Restart, Finished};
    }
    void wholeRunAtEachLevel()
    {
        QFETCH(int, level);
        QFETCH(int, fills);
        QFETCH(QList<int>, sequence);
        useLevel(level);
        openFeature(phone());
        ProgressHeaderProbe headers(pages());
        startErase();
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Finished, 60000);
        QCOMPARE(m_pages, sequence);
        QVERIFY(shootFinishedAtLastFrame());
        // The backup and erase, restart and fill pages show their headers
        // the same way.
        QStringList progress{"EraseAllDataProcessView", "EraseAllDataProcessView"};
        if (fills > 0)
            progress << "FillDataProcessView";
        QCOMPARE(headers.pages(), progress);
        QVERIFY2(headers.faults().isEmpty(), qPrintable(headers.faults().join(QLatin1Char('\n'))));
        QCOMPARE(ranOperations(), eraseOperations(fills));
        QVERIFY(tabsEnabled());
        QVERIFY(!MainView::m_bIsRestarting);
        // The device came back empty: everything but the system is free.
        QTRY_COMPARE_WITH_TIMEOUT(CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace, kTotal - kSystem, 30000);
    }

    void startPageShowsTheDevice()
    {
        openFeature(phone());
        auto* panel = model()->findChild<EraseTabPage*>()->findChild<QWidget*>(QStringLiteral("widget"));
        QVERIFY(panel->inherits("DeviceInfoWidget"));
        QVERIFY(panel->findChild<QLabel*>(QStringLiteral("labelName"))->text().startsWith(QStringLiteral("Flow Phone (")));
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("labelTotal"))->text(), QStringLiteral("14.90GB Total"));
    }

    void unactivatedDeviceStartsNothing()
    {
        openFeature(phone("\"activationState\": \"Unactivated\""));
        QString title;
        QWidget* parent = nullptr;
        QPoint middle;
        bool placed = false;
        ModalGate::enqueue([&](QWidget* box) -> QVariant {
            parent = box->parentWidget();
            // The box is placed by a timer after it shows: wait until it is.
            const QPoint windowMiddle = m_window->geometry().center();
            placed = QTest::qWaitFor([&] { return (box->geometry().center() - windowMiddle).manhattanLength() <= 4; },
                                     DriverTrace::hangTimeout());
            middle = box->geometry().center();
            title = box->findChild<KVStyleWidgetTitle*>(QStringLiteral("widget"))->text();
            Screenshot::save(box, QStringLiteral("erase_all_note"));
            box->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
            return 4;
        });
        clickStart();
        QCOMPARE(title, QStringLiteral("note"));
        QCOMPARE(page(), EraseAllPages::Start);
        // Over the middle of the window, like every other box.
        QCOMPARE(parent, m_window.get());
        const QPoint offset = middle - m_window->geometry().center();
        QVERIFY2(placed && offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    }

    void findMyiPhoneTipAndTryAgain()
    {
        openFeature(phone("\"findMyiPhone\": true"));
        ModalGate::enqueue([](QWidget* tip) -> QVariant {
            tip->findChild<QPushButton*>(QStringLiteral("pushButton_tryAgain"))->click();
            return 0;
        });
        clickStart();
        QCOMPARE(page(), EraseAllPages::Start);
        QVERIFY(ModalGate::history().last().startsWith(QStringLiteral("EraseTipDialog")));
        QVERIFY(!ranOperations().contains(QStringLiteral("BackupDevData")));
    }

    void encryptedBackupAsksUntilTheRightPassword()
    {
        openFeature(phone("\"backupPassword\": \"s3cret\""));
        auto typePassword = [](const QString& password) {
            ModalGate::enqueue([password](QWidget* dialog) -> QVariant {
                dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(password);
                dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
                return static_cast<QDialog*>(dialog)->result();
            });
        };
        // Empty: warned inside the dialog, which is then closed from its title bar.
        ModalGate::enqueue([](QWidget* dialog) -> QVariant {
            answerMessageBox(4);
            dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            return 0;
        });
        clickStart();
        QCOMPARE(page(), EraseAllPages::Start);

        SeenMessageBox wrong;
        typePassword(QStringLiteral("wrong"));
        answerMessageBox(4, &wrong);
        typePassword(QStringLiteral("s3cret"));
        clickStart();
        QCOMPARE(wrong.text, QStringLiteral("Password is not correct!"));
        QCOMPARE(page(), EraseAllPages::Confirm);
    }

    void backupFailure_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("-40") << -40;
        QTest::newRow("5") << 5;
        QTest::newRow("1003 silent") << 1003;
    }
    void backupFailure()
    {
        QFETCH(int, code);
        // The failure comes well after the run has started, so that its box
        // meets the scripted answer.
        openFeature(phone("\"backup\": {\"durationMs\": 1000000, \"steps\": 10, \"failure\": {\"percent\": 50, \"code\": "
                          + QByteArray::number(code) + "}}"));
        SeenMessageBox seen;
        startErase();
        if (code != 1003)
            answerMessageBox(4, &seen);
        const int end = code == 1003 ? 4 : 0;
        QTRY_VERIFY_WITH_TIMEOUT(page() == end && tabsEnabled(), 30000);
        if (code != 1003) {
            QCOMPARE(seen.title, QStringLiteral("Data Analysis Failed"));
            QCOMPARE(seen.text, BackupFailureText(code));
        }
        QCOMPARE(ranOperations(), QStringList{QStringLiteral("BackupDevData")});
    }

    void restoreFailure()
    {
        openFeature(phone("\"restore\": {\"durationMs\": 2000, \"steps\": 10, \"failure\": {\"percent\": 50, \"code\": 1022}}"));
        SeenMessageBox seen;
        startErase();
        answerMessageBox(4, &seen);
        QTRY_VERIFY_WITH_TIMEOUT(ModalGate::pendingAnswers() == 0 && page() == EraseAllPages::Start, 30000);
        QCOMPARE(seen.title, QStringLiteral("Data Erasing Failed"));
        QVERIFY(seen.text.endsWith(QStringLiteral("(Error code: 1022)")));
        QVERIFY(tabsEnabled());
    }

    void fillFailure()
    {
        useLevel(0);
        openFeature(phone("\"fill\": {\"durationMs\": 2000, \"steps\": 10, \"failure\": {\"percent\": 50, \"code\": 9}}"));
        startErase();
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::FillFailure, 60000);
        QVERIFY(tabsEnabled());
        QCOMPARE(ranOperations(), eraseOperations(1));
        // Whatever the failed fill still reports leaves the failure page.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("FillData")}));
        QCOMPARE(page(), EraseAllPages::FillFailure);
        // The failure is told: a removal now cuts off no run and shows
        // only that no device is connected (a phone gone before its failure
        // was told is a row of the interruption tables).
        const int boxes = ModalGate::history().size();
        KvDriverTesting::unplug(0);
        DriverTrace::waitForDeviceEvents();
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
        QCOMPARE(ModalGate::history().size(), boxes);
    }

    // The phone leaves while "Are you sure you want to continue?" is open
    // and another phone is connected meanwhile: Continue then only closes
    // the box; nothing is backed up or erased, the tabs follow the phone
    // now in use.
    void continueAnsweredAfterThePhoneLeft()
    {
        openFeature(phone() + ", " + kOtherPhone);
        clickStart();
        model()->m_pEraseAllDataSafe->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("delete"));
        bool placed = false;
        answerMessageBoxAfter(1, [&] {
            KvDriverTesting::unplug(0);
            KvDriverTesting::plug(1);
            placed = QTest::qWaitFor([this] { return m_window->GetCurrentModelIndex() == 0 && tabsEnabled(); }, 30000)
                     && CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceName == QLatin1String("Other Phone");
        });
        model()->m_pEraseAllDataSafe->findChild<QPushButton*>(QStringLiteral("pushButton_erase"))->click();
        QVERIFY(placed);
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        DriverTrace::waitForDeviceEvents();
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Connect")}));
        QVERIFY(ranOperations().isEmpty());
        QVERIFY(!traceHas(QStringLiteral("GetBackupDevData")));
        QCOMPARE(page(), EraseAllPages::Start);
        QCOMPARE(m_window->GetCurrentModelIndex(), 0);
        QVERIFY(tabsEnabled());
    }

    void stopDuringTheBackup()
    {
        openFeature(phone("\"backup\": {\"durationMs\": 3000000, \"steps\": 100}"));
        startErase();
        answerMessageBox(4);
        pages()->widget(EraseAllPages::Progress)->findChild<QPushButton*>(QStringLiteral("pushButton_stop"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Stopped, 60000);
        QVERIFY(tabsEnabled());
        QCOMPARE(ranOperations(), QStringList{QStringLiteral("BackupDevData")});
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")}));
        QCOMPARE(ranOperations(), QStringList{QStringLiteral("BackupDevData")});
    }

    // The backup ends while the Stop question is open: no phase starts before
    // the answer; a confirmed stop posts none, a declined one goes on.
    void backupEndsWhileStopIsAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("endPage");
        QTest::newRow("stop confirmed") << 4 << EraseAllPages::Stopped;
        QTest::newRow("stop declined") << 8 << EraseAllPages::Finished;
    }
    void backupEndsWhileStopIsAsked()
    {
        QFETCH(int, answer);
        QFETCH(int, endPage);
        useLevel(2);
        openFeature(phone("\"backup\": {\"durationMs\": 30000, \"steps\": 10}"));
        startErase();
        bool phaseWhileAsked = true;
        ModalGate::enqueue([answer, &phaseWhileAsked](QWidget* box) -> QVariant {
            PostWatch posted;
            const bool ended = QTest::qWaitFor(
                [] {
                    for (const std::string& line : KvDriverTesting::trace()) {
                        if (QString::fromStdString(line).startsWith(QStringLiteral("OnStateChange dev0 BackupDevData 25")))
                            return true;
                    }
                    return false;
                },
                30000);
            // The program has taken the backup's end in; a phase it posted has started.
            (void)DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")});
            (void)posted.waitForPostedRun(QStringLiteral("Run dev0 EraseAllStep1"));
            phaseWhileAsked = !ended || ranOperations().contains(QStringLiteral("EraseAllStep1"));
            box->findChild<QPushButton*>(answer == 4 ? QStringLiteral("pushButton_ok") : QStringLiteral("pushButton_cancel"))->click();
            return answer;
        });
        pages()->widget(EraseAllPages::Progress)->findChild<QPushButton*>(QStringLiteral("pushButton_stop"))->click();
        QVERIFY(!phaseWhileAsked);
        QTRY_COMPARE_WITH_TIMEOUT(page(), endPage, 60000);
        QVERIFY(tabsEnabled());
        QCOMPARE(ranOperations(),
                 endPage == EraseAllPages::Stopped ? QStringList{QStringLiteral("BackupDevData")} : eraseOperations(0));
    }

    void stopIsGoneOnceTheBackupEnded()
    {
        openFeature(phone());
        startErase();
        QPushButton* stop =
            pages()->widget(EraseAllPages::Progress)->findChild<QPushButton*>(QStringLiteral("pushButton_stop"));
        QTRY_VERIFY_WITH_TIMEOUT(ranOperations().contains(QStringLiteral("EraseAllStep1")), 30000);
        QVERIFY(!stop->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Finished, 60000);
        QCOMPARE(m_pages, (QList<int>{EraseAllPages::Confirm, EraseAllPages::Progress, EraseAllPages::Restart,
                                      EraseAllPages::Fill, EraseAllPages::Finished}));
    }

    void unplugDuringEachStage_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("slowStage");
        QTest::newRow("backup") << "BackupDevData" << QByteArray("backup");
        QTest::newRow("phase 1") << "EraseAllStep1" << QByteArray("eraseAll");
        QTest::newRow("phase 3") << "EraseAllStep3" << QByteArray("eraseAll");
        QTest::newRow("restore") << "RestoreDevData" << QByteArray("restore");
        QTest::newRow("fill") << "FillData" << QByteArray("fill");
    }
    void unplugDuringEachStage()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, slowStage);
        // The stage to interrupt lasts long enough (in driver time) to be caught running.
        openFeature(phone("\"" + slowStage + "\": {\"durationMs\": 3000000, \"steps\": 100}"));
        startErase();
        QTRY_VERIFY_WITH_TIMEOUT(ranOperations().contains(operation), 60000);
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        // Either the operation's own failure or the removal is reported.
        QVERIFY2(seen.title == QStringLiteral("Data Erasing Failed") || seen.title == QStringLiteral("Data Analysis Failed"),
                 qPrintable(seen.title));
        QVERIFY(DriverTrace::waitForRunsToEnd({operation}));
        QVERIFY(page() != EraseAllPages::Finished);
        QVERIFY(!m_pages.contains(11));
    }

    // Exit during the backup ends it as its Stop does and the window goes;
    // during the erase phases, which cannot be stopped, the exit question
    // says so and the window stays until the run has ended.
    void exitDuringTheRun_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("slowStage");
        QTest::addColumn<bool>("stoppable");
        QTest::addColumn<QByteArray>("durationMs");
        // The backup outlasts a slow machine's reaction; each erase phase is short.
        QTest::newRow("backup") << "BackupDevData" << QByteArray("backup") << true << QByteArray("20000000");
        QTest::newRow("phase 2") << "EraseAllStep2" << QByteArray("eraseAll") << false << QByteArray("1000000");
    }
    void exitDuringTheRun()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, slowStage);
        QFETCH(bool, stoppable);
        QFETCH(QByteArray, durationMs);
        openFeature(phone("\"" + slowStage + "\": {\"durationMs\": " + durationMs + ", \"steps\": 10}"));
        startErase();
        QTRY_VERIFY_WITH_TIMEOUT(ranOperations().contains(operation), 60000);
        SeenMessageBox seen;
        PostWatch posted;
        QVERIFY(InterruptionTable::exitThroughClose(m_window.get(), nullptr, &seen, stoppable));
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        if (stoppable) {
            QCOMPARE(seen.buttons, 4 | 8);
            // The program ends: its window with it.
            m_window.reset();
            // The driver's backup ends at its next report, as after a Stop.
            QTRY_VERIFY_WITH_TIMEOUT(traceHas(QStringLiteral("OnStateChange dev0 BackupDevData 29 1003")), 30000);
            QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")}));
            QVERIFY(posted.waitForPostedRun(QStringLiteral("Run dev0 EraseAllStep1")));
            QVERIFY(!ranOperations().contains(QStringLiteral("EraseAllStep1")));
            return;
        }
        QCOMPARE(seen.text, QStringLiteral("The device is being erased, which cannot be stopped safely. Please exit "
                                           "when it has finished."));
        QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Finished, 60000);
    }
};

TIDRA_TEST_MAIN(TestEraseAllFlow)
#include "tst_eraseallflow.moc"
