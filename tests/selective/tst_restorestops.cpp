// The restore of a selective erase stopped at any moment, and Exit during
// the restore or the fill, through the real main window against the
// simulated driver's trace.

#include "SelectiveRunTest.h"

#include "CTaskCallback.h"
#include "InterruptionTable.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

using namespace SelectiveRun;

class TestRestoreStops : public SelectiveRunTest
{
    Q_OBJECT

private slots:
    // A Stop ends the restore whenever it is confirmed while the restore
    // has not come through: before its first report, between reports, just
    // before its last, or on the wait page while the restore is being
    // posted. No restore report is acted on after it, and the device does
    // not restart into the stopped run.
    void stopEndsTheRestore_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the first report") << "shown";
        QTest::newRow("between reports") << "50";
        QTest::newRow("just before the end") << "75";
        QTest::newRow("wait page, confirmed after the post") << "wait page";
    }
    void stopEndsTheRestore()
    {
        QFETCH(QString, when);
        // Four restore steps, half a second apart at the driver's scale.
        openWindow(phone(R"("restore": {"durationMs": 2000000, "steps": 4}, )"));
        KVScanResultView* p = scan(3);
        // The calendar is kept for the second run.
        QTest::mousePress(p->m_pCalendarCheckBox->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        KvDriverTesting::clearTrace();
        recordPages(this, 3, &m_pages);
        auto stopAt = std::make_shared<int>(-1);
        auto watching = std::make_unique<QObject>();
        auto stopNow = [this, stopAt](int shown) {
            if (*stopAt >= 0)
                return;
            answerMessageBox(1);
            pageWidget(3, shown)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
            *stopAt = int(KvDriverTesting::trace().size());
        };
        auto stopOn = [this, stopNow](int shown) { QTimer::singleShot(0, this, [stopNow, shown] { stopNow(shown); }); };
        if (when == QLatin1String("shown")) {
            connect(ScanFixture::model(3)->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, watching.get(),
                    [stopOn](int shown) {
                        if (shown == ScanPages::Restart)
                            stopOn(ScanPages::Restart);
                    });
        } else if (when == QLatin1String("wait page")) {
            connect(ScanFixture::model(3)->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, watching.get(),
                    [this, stopAt](int shown) {
                        if (shown != ScanPages::Erasing)
                            return;
                        QTimer::singleShot(0, this, [this, stopAt] {
                            // The box stays open until the erases end and the restore is posted.
                            ModalGate::enqueue([stopAt](QWidget* dialog) -> QVariant {
                                if (!QTest::qWaitFor([] { return runs("RestoreDevData") > 0; }, 30000))
                                    QTest::qFail("the restore was not posted", __FILE__, __LINE__);
                                dialog->findChild<QPushButton*>(QStringLiteral("pushButton_yes"))->click();
                                *stopAt = int(KvDriverTesting::trace().size());
                                return 1;
                            });
                            pageWidget(3, ScanPages::Erasing)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
                        });
                    });
        } else {
            // The driver waits at that report until the Stop is confirmed:
            // its next report comes after the Stop, however slow the machine.
            const int percent = when.toInt();
            connect(
                CTaskCallback::GetInstance(), &CTaskCallback::signalRestoreDevData, watching.get(),
                [this, stopNow, percent](int notify, int value) {
                    if (notify == 75 && value == percent)
                        QMetaObject::invokeMethod(this, [stopNow] { stopNow(ScanPages::Restart); }, Qt::BlockingQueuedConnection);
                },
                Qt::DirectConnection);
        }
        // Stopped on a page: the restore waits at its first report (passed
        // on or refused) until the Stop is confirmed, however slow the machine.
        const std::string firstReport = "^OnStateChange dev0 RestoreDevData ";
        const bool onPage = when == QLatin1String("shown") || when == QLatin1String("wait page");
        if (onPage)
            KvDriverTesting::holdAfter(firstReport);
        confirm(m_window.get(), 3, 2);
        QTRY_VERIFY_WITH_TIMEOUT(*stopAt >= 0, 30000);
        if (onPage) {
            QVERIFY(DriverTrace::waitFor(InterruptionTable::heldLine(firstReport)));
            KvDriverTesting::release();
        }
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Stopped, 30000);
        QCOMPARE(runs("RestoreDevData"), 1);
        // The driver ends the restore at its next report, refused.
        auto refused = [] {
            for (const std::string& line : KvDriverTesting::trace()) {
                const QString text = QString::fromStdString(line);
                if (text.contains(QLatin1String(" RestoreDevData ")) && text.endsWith(QLatin1String("= -1")))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(refused(), 30000);
        // Only a report already being answered when the Stop was confirmed
        // (its line is written once answered) may pass, before the refusal.
        const std::vector<std::string> trace = KvDriverTesting::trace();
        int passed = 0;
        bool refusedYet = false;
        for (size_t i = size_t(*stopAt); i < trace.size(); ++i) {
            const QString text = QString::fromStdString(trace[i]);
            if (!text.contains(QLatin1String(" RestoreDevData ")) || !text.startsWith(QLatin1String("OnStateChange")))
                continue;
            if (text.endsWith(QLatin1String("= -1"))) {
                refusedYet = true;
                continue;
            }
            QVERIFY2(!refusedYet && ++passed <= 1, qPrintable(text));
        }
        for (const std::string& line : trace)
            QVERIFY2(!QString::fromStdString(line).contains(QLatin1String("RestoreDevData 27")), line.c_str());
        // Past the restart the device would have needed, nothing resumes.
        KvDriverTesting::waitForDeviceEvents();
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("RestoreDevData")}));
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eErasePrivateDataModel));
        QCOMPARE(page(3), ScanPages::Stopped);
        QCOMPARE(m_pages.last(), ScanPages::Stopped);
        QVERIFY(!m_pages.contains(ScanPages::Finished));
        QCOMPARE(runs("FillData"), 0);
        QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::All);

        // A second run after the stopped one restores and restarts as usual.
        watching.reset();
        pageWidget(3, ScanPages::Stopped)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(page(3), ScanPages::Start);
        scan(3);
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Finished, 60000);
        QCOMPARE(runs("RestoreDevData"), 2);
    }

    // A Stop confirmed once the restore has come through (its last
    // progress passed on, its end not yet) cannot end it: the device
    // restarts all the same, but nothing follows (no fill) and the run ends
    // on the stopped page; the tabs come back with the device.
    void stopAfterTheRestoreCameThroughStartsNoFill()
    {
        openWindow(phone(R"("restore": {"durationMs": 2000000, "steps": 4}, )"));
        scan(3);
        recordPages(this, 3, &m_pages);
        auto confirmed = std::make_shared<bool>(false);
        QObject watching;
        connect(
            CTaskCallback::GetInstance(), &CTaskCallback::signalRestoreDevData, &watching,
            [this, confirmed](int notify, int value) {
                if (notify != 75 || value != 100)
                    return;
                QMetaObject::invokeMethod(
                    this,
                    [confirmed] {
                        answerMessageBox(1);
                        pageWidget(3, ScanPages::Restart)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
                        *confirmed = true;
                    },
                    Qt::BlockingQueuedConnection);
            },
            Qt::DirectConnection);
        confirm(m_window.get(), 3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(page(3), ScanPages::Stopped, 60000);
        QVERIFY(*confirmed);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("OnStateChange dev0 RestoreDevData 27 ")));
        KvDriverTesting::waitForDeviceEvents();
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("RestoreDevData"), QStringLiteral("FillData")}));
        QTRY_COMPARE_WITH_TIMEOUT(ShellTest::enabledTabs(m_window.get()), TabMask::All, 30000);
        QCOMPARE(page(3), ScanPages::Stopped);
        QVERIFY(!m_pages.contains(ScanPages::Finished));
        QCOMPARE(runs("FillData"), 0);
        QCOMPARE(m_window->GetCurrentModelIndex(), int(eErasePrivateDataModel));
    }

    // Exit during the restore or the fill ends it as its Stop does: the
    // driver's operation is refused at its next report, the window goes.
    void exitEndsTheRun_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("atPage");
        QTest::addColumn<QString>("operation");
        QTest::newRow("restore") << phone(R"("restore": {"durationMs": 2000000, "steps": 4}, )") << 2 << ScanPages::Restart
                                 << "RestoreDevData";
        QTest::newRow("fill") << phone(R"("fill": {"durationMs": 2000000, "steps": 4}, )") << 0 << ScanPages::Fill << "FillData";
    }
    void exitEndsTheRun()
    {
        QFETCH(QByteArray, device);
        QFETCH(int, level);
        QFETCH(int, atPage);
        QFETCH(QString, operation);
        openWindow(device);
        scan(3);
        recordPages(this, 3, &m_pages);
        KvDriverTesting::clearTrace();
        // The operation waits at its first progress report until the exit.
        const std::string firstReport =
            ("^OnStateChange dev0 " + operation + (operation == QLatin1String("FillData") ? " 18 " : " 75 ")).toStdString();
        KvDriverTesting::holdAfter(firstReport);
        confirm(m_window.get(), 3, level);
        QVERIFY(DriverTrace::waitFor(InterruptionTable::heldLine(firstReport)));
        QTRY_COMPARE_WITH_TIMEOUT(page(3), atPage, 60000);
        SeenMessageBox seen;
        size_t exited = 0;
        QVERIFY(InterruptionTable::exitThroughClose(m_window.get(), &exited, &seen));
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        KvDriverTesting::release();
        // The program ends: its window with it.
        m_window.reset();
        // The operation's next report, after the exit, is refused and ends it.
        const QString report = QStringLiteral("OnStateChange dev0 %1 ").arg(operation);
        QVERIFY(DriverTrace::waitForRunsToEnd({operation}));
        QStringList after = DriverTrace::lines().mid(int(exited)).filter(QRegularExpression(QLatin1Char('^') + report));
        QVERIFY2(!after.isEmpty() && after.first().endsWith(QLatin1String("= -1")), qPrintable(after.join(QLatin1Char('\n'))));
        QVERIFY(!m_pages.contains(ScanPages::Finished));
    }
};

TIDRA_TEST_MAIN(TestRestoreStops)
#include "tst_restorestops.moc"
