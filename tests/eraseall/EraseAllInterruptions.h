#pragma once

// Erase All Data interrupted at one of its stages, through the real main
// window against the simulated driver: the fixture of the interruption
// tables (the stages before the restart in one program, the restart wait
// and the fill in another, so that the two run side by side). One
// invariant read from the driver's trace and the pages: nothing destructive
// is run (and no restore or fill report is let go on) once the
// interruption took effect, and the run ends on the page that says what
// happened. Where a stage offers no Stop, the row checks that none is
// offered and the run ends whole; Exit there asks to wait and the window
// stays.

#include "AfterTimer.h"
#include "DriverTrace.h"
#include "EraseAllFlow.h"
#include "InterruptionTable.h"

#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

using namespace EraseAllFlow;
using namespace InterruptionTable;

namespace EraseAllInterruptions {
enum Stage { Backup, Phases, Restore, Restart, Fill };

const char* const kStageOperation[] = {"BackupDevData", "EraseAllStep2", "RestoreDevData", "restart", "FillData"};
// The first progress report of the stages that send them, as holdAfter
// patterns (null: none to hold at).
const char* const kFirstReport[] = {"^OnStateChange dev0 BackupDevData 73 ", nullptr,
                                    "^OnStateChange dev0 RestoreDevData 75 ", nullptr,
                                    "^OnStateChange dev0 FillData 18 "};
// Each stage's failure report (the restart wait's is its own time-out) and
// the page the run then ends on.
const char* const kFailureReport[] = {"OnStateChange dev0 BackupDevData 29 5 ", "OnStateChange dev0 EraseAllStep2 3 ",
                                      "OnStateChange dev0 RestoreDevData 28 ", "", "OnStateChange dev0 FillData 3 "};
const int kFailurePage[] = {EraseAllPages::Start, EraseAllPages::Failure, EraseAllPages::Start, EraseAllPages::Restart,
                           EraseAllPages::FillFailure};

// What the user has on the phone: a conversation and a photo.
const char* const kUserData = R"("data": {"sms": {"items": [{"name": "Anna", "handle": "+15550100001",
    "messages": [{"time": 738800000, "text": "see you at six"}]}]},
  "photos": {"items": [{"name": "IMG_0001.JPG", "time": 738800000, "size": 1000}]}})";

// The user data the phone holds now, as the driver keeps it (empty: none).
inline QString phoneData()
{
    return QString::fromStdString(KvDriverTesting::userData(0));
}

// The phone with the stage slow enough to be caught, and that stage's
// failure when asked for. A new run after a Stop meets a slow backup.
inline QByteArray device(Stage stage, Interruption interruption)
{
    const bool failing = interruption == Failure;
    const QByteArray slow = "\"durationMs\": 2000000, \"steps\": 100";
    QByteArray extra;
    switch (stage) {
    case Backup:
        extra = "\"backup\": {" + slow + (failing ? ", \"failure\": {\"percent\": 50, \"code\": 5}" : "") + "}";
        break;
    case Phases:
        extra = "\"eraseAll\": {\"durationMs\": 1000000, \"steps\": 10"
                + QByteArray(failing ? ", \"failure\": {\"percent\": 50, \"code\": 5, \"phase\": 2}" : "") + "}";
        break;
    case Restore:
        extra = "\"restore\": {" + slow + (failing ? ", \"failure\": {\"percent\": 50, \"code\": 1022}" : "") + "}";
        break;
    case Restart:
        // Failing: the phone does not come back within the restart wait; at
        // Exit it is away until the test plugs it back.
        extra = failing || interruption == Exit ? "\"restartMs\": 86400000" : "\"restartMs\": 2000000";
        break;
    case Fill:
        extra = "\"fill\": {" + slow + (failing ? ", \"failure\": {\"percent\": 50, \"code\": 9}" : "") + "}";
        if (interruption == PostAfterStop)
            extra += ", \"backup\": {" + slow + "}";
        break;
    }
    return phone(extra + ", " + kUserData) + ", " + kOtherPhone;
}

// A trace line that starts an erase phase, a restore or a fill, or lets one
// go on (a progress or success report answered 0).
inline bool destructive(const QString& line)
{
    static const QRegularExpression runs(QStringLiteral("^Run dev0 (EraseAllStep[1-4]|RestoreDevData|FillData)$"));
    static const QRegularExpression goesOn(QStringLiteral(
        "^OnStateChange \\S+ (EraseAllStep[1-4] (18|33|34|35|36)|RestoreDevData (75|27)|FillData (18|14)) .* = 0$"));
    return runs.match(line).hasMatch() || goesOn.match(line).hasMatch();
}

inline bool offersStop(Stage stage)
{
    return stage == Backup || stage == Fill;
}
} // namespace EraseAllInterruptions

using namespace EraseAllInterruptions;

class EraseAllInterruptionTest : public EraseAllFlowFixture
{
    Q_OBJECT

protected:
    QPushButton* stopButton(int shown)
    {
        return pages()->widget(shown)->findChild<QPushButton*>(QStringLiteral("pushButton_stop"));
    }

    // Stop on the page of the stage, confirmed.
    void stop(Stage stage)
    {
        answerMessageBox(4);
        stopButton(stage == Fill ? 8 : 2)->click();
    }

    // Waits until the stage runs and its page is shown.
    bool reach(Stage stage)
    {
        const int shown = stage == Restart ? 7 : stage == Fill ? 8 : 2;
        const QString operation = QLatin1String(kStageOperation[stage]);
        return QTest::qWaitFor(
            [&] {
                const bool running = stage == Restart ? m_pages.contains(7) : ranOperations().contains(operation);
                return running && page() == shown;
            },
            DriverTrace::hangTimeout(2000000));
    }

    // The rows of a phone that leaves while its stage runs and whose run
    // reports it gone before the driver tells the removal.
    static void addGoneFirstRows(const std::vector<std::pair<const char*, Stage>>& stages)
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<Interruption>("interruption");
        for (const auto& stage : stages)
            QTest::addRow("%s, running phone reports it gone first", stage.first) << int(stage.second) << Unplug;
    }

    // The row of the table: the stage (Stage) and the interruption. With
    // `goneFirst` an unplugged phone's run reports it gone before the
    // removal is told.
    void runRow(bool goneFirst = false)
    {
        StepLog steps;
        QFETCH(int, stage);
        QFETCH(Interruption, interruption);
        const Stage at = Stage(stage);
        // The restart wait times out within the row.
        if (at == Restart && interruption == Failure)
            Delays::setScale(0.005);
        useLevel(1);
        openFeature(device(at, interruption));
        const QString before = phoneData();
        QVERIFY(!before.isEmpty());
        SeenMessageBox seen;
        // A Stop or an Exit meets the stage's run held at its first report:
        // it still runs, and none of its reports is on its way meanwhile.
        if ((interruption == Stop || interruption == PostAfterStop || interruption == Exit) && kFirstReport[at])
            KvDriverTesting::holdAfter(kFirstReport[at]);
        startErase();
        if (interruption == Failure && at != Phases && at != Fill)
            answerMessageBox(4, &seen);
        QVERIFY(reach(at) || interruption == Failure);

        // Where the stage offers no Stop, a Stop (and a post after it)
        // cannot interrupt it: the run ends whole.
        const bool stoppable = offersStop(at);
        bool interrupted = true;
        size_t tookEffect = 0;
        int endPage = -1;
        switch (interruption) {
        case Stop:
        case PostAfterStop:
            if (!stoppable) {
                QVERIFY(!stopButton(at == Restart ? 7 : 2)->isVisible());
                interrupted = false;
                endPage = EraseAllPages::Finished;
                break;
            }
            stop(at);
            tookEffect = now();
            endPage = at == Fill ? EraseAllPages::FillStopped : EraseAllPages::Stopped;
            break;
        case Unplug:
            if (at != Restart)
                answerMessageBox(4, &seen);
            tookEffect = goneFirst ? unplugRunningPhoneReportingFirst() : unplugRunningPhone();
            QVERIFY(tookEffect > 0);
            if (at == Restart) {
                // A phone that is away already: its return goes on as before.
                interrupted = false;
                endPage = EraseAllPages::Finished;
            }
            break;
        case OtherPhone:
            QVERIFY(otherPhoneComesAndGoes(1));
            interrupted = false;
            endPage = EraseAllPages::Finished;
            break;
        case Failure:
            if (at == Restart) {
                QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, DriverTrace::hangTimeout());
                QVERIFY2(seen.text.startsWith(QLatin1String("Connection timeout!")), qPrintable(seen.text));
                tookEffect = now();
            } else {
                tookEffect = afterReport(QLatin1String(kFailureReport[stage]));
                QVERIFY(tookEffect > 0);
            }
            endPage = kFailurePage[stage];
            break;
        case Exit:
            // The erase itself cannot be left: the window stays.
            QVERIFY(exitThroughClose(m_window.get(), &tookEffect, &seen, at != Phases && at != Restore));
            QCOMPARE(ModalGate::pendingAnswers(), 0);
            if (at == Phases || at == Restore) {
                QCOMPARE(seen.text, QStringLiteral("The device is being erased, which cannot be stopped safely. "
                                                   "Please exit when it has finished."));
                interrupted = false;
                endPage = EraseAllPages::Finished;
                break;
            }
            QCOMPARE(seen.buttons, 4 | 8);
            // The program ends: its window with it.
            m_window.reset();
            break;
        }
        KvDriverTesting::release();

        // The page the run ends on says what happened.
        if (endPage >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(page(), endPage, DriverTrace::hangTimeout(8000000));
        if (interruption == Unplug && interrupted) {
            // Told as the phone leaving, never as the failure it made.
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
            QCOMPARE(seen.title, QStringLiteral("Data Erasing Failed"));
            QCOMPARE(seen.text, QStringLiteral("The device was disconnected before the erase was finished. Please "
                                               "reconnect it and start the erase again."));
            QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
            QVERIFY(!m_pages.contains(EraseAllPages::Failure) && !m_pages.contains(EraseAllPages::FillFailure));
        }
        if (interruption == Failure && (at == Backup || at == Restore)) {
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
            QCOMPARE(seen.title, at == Backup ? QStringLiteral("Data Analysis Failed") : QStringLiteral("Data Erasing Failed"));
        }
        if (interruption == PostAfterStop && interrupted) {
            // Home and Start at once: the new run backs the phone up while
            // the stopped one stays stopped; then it is stopped too.
            pages()->widget(endPage)->findChild<QPushButton*>(QStringLiteral("pushButton_home"))->click();
            QCOMPARE(page(), EraseAllPages::Start);
            startErase();
            QVERIFY(DriverTrace::waitFor(QStringLiteral("Run dev0 BackupDevData"), 2));
            QCOMPARE(page(), EraseAllPages::Progress);
            stop(Backup);
            QTRY_COMPARE_WITH_TIMEOUT(page(), EraseAllPages::Stopped, 60000);
        }
        if (interruption == Exit && interrupted && at == Restart) {
            // The phone comes back to no window.
            KvDriverTesting::plug(0);
            QVERIFY(DriverTrace::waitFor(QStringLiteral("AppleDevCallback 1 dev0"), 1, DriverTrace::hangTimeout(2000000)));
        }
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData"), QStringLiteral("EraseAllStep"),
                                               QStringLiteral("RestoreDevData"), QStringLiteral("FillData")},
                                              DriverTrace::hangTimeout(8000000)));
        if (m_window && endPage >= 0 && interruption != PostAfterStop)
            QCOMPARE(page(), endPage);
        if (interruption == Failure && (at == Phases || at == Fill)) {
            // A removal this soon after a failure would be reported as its
            // cause: the phone stays until that time has passed.
            AfterTimer failureReport(Delays::scaled(Delays::DeviceLeftReport));
            QVERIFY(failureReport.wait());
        }
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        QVERIFY(!DriverTrace::has(QStringLiteral("Run dev1")));
        // The erase wipes the phone; a run cut off before it leaves the
        // phone as it was.
        QCOMPARE(phoneData(), interrupted && at == Backup ? before : QString());

        if (!interrupted) {
            QCOMPARE(ranOperations(), eraseOperations(1));
            return;
        }
        QVERIFY(!m_pages.contains(11));
        const QStringList late = destructiveFrom(tookEffect, destructive);
        QVERIFY2(late.isEmpty(), qPrintable(QStringLiteral("after the interruption: ") + late.join(QLatin1String("; "))));
    }

    // The rows of the Stop questions left open on the pages that offer a
    // Stop (Backup, Fill), each answered Yes and No.
    static void addQuestionRows(const std::vector<Stage>& stages)
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<OpenQuestion>("answered");
        QTest::addColumn<bool>("stop");
        for (Stage at : stages) {
            const std::pair<const char*, OpenQuestion> when[] = {
                {at == Backup ? "backup question, answered after the backup ended"
                              : "fill question, answered after the fill ended",
                 at == Backup ? NextPhase : RunEnded},
                {at == Backup ? "backup question, answered after the phone left"
                              : "fill question, answered after the phone left",
                 PhoneLeft}};
            for (const auto& row : when) {
                for (const NamedAnswer& answer : answers())
                    QTest::addRow("%s, %s", row.first, answer.name) << int(at) << row.second << answer.stop;
            }
        }
    }

    // A Stop question left open while the run goes on behind it, answered
    // as the row says: the answer acts on the run as it stands then. The
    // backup's end waits for the answer (Yes stops before any erase); an
    // answer after the fill ended, or after the phone left, changes nothing
    // but the box.
    void runQuestionRow()
    {
        QFETCH(int, stage);
        QFETCH(OpenQuestion, answered);
        QFETCH(bool, stop);
        const Stage at = Stage(stage);
        useLevel(1);
        openFeature(device(at, Stop));
        const QString before = phoneData();
        QVERIFY(!before.isEmpty());
        SeenMessageBox told;
        // Asked while the stage runs.
        const size_t tookEffect = answerLeftOpen(
            {at == Backup ? "^OnStateChange dev0 BackupDevData 73 " : "^OnStateChange dev0 FillData 18 ",
             [this] { startErase(); }, [this, at] { return reach(at); },
             [this, at] { stopButton(at == Fill ? 8 : 2)->click(); }, stop ? 4 : 8,
             [&] {
                 if (answered == PhoneLeft)
                     return heldPhoneLeaves(m_window.get());
                 KvDriverTesting::release();
                 if (at == Backup)
                     return DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")}, DriverTrace::hangTimeout(2000000));
                 return QTest::qWaitFor([this] { return page() == EraseAllPages::Finished; }, DriverTrace::hangTimeout(2000000));
             },
             answered == PhoneLeft ? &told : nullptr});
        QVERIFY(tookEffect > 0);

        int endPage = EraseAllPages::Finished;
        if (answered == PhoneLeft)
            endPage = EraseAllPages::Start;
        else if (stop && at == Backup)
            endPage = EraseAllPages::Stopped;
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData"), QStringLiteral("EraseAllStep"),
                                               QStringLiteral("RestoreDevData"), QStringLiteral("FillData")},
                                              DriverTrace::hangTimeout(8000000)));
        QTRY_COMPARE_WITH_TIMEOUT(page(), endPage, DriverTrace::hangTimeout(8000000));
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        if (answered == PhoneLeft) {
            // Only the box closed: the window follows the device state.
            QCOMPARE(told.title, QStringLiteral("Data Erasing Failed"));
            QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
            for (QPushButton* tab : m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>())
                QVERIFY(!tab->isEnabled());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(), 30000);
            QCOMPARE(page(), endPage);
        }
        for (int stopped : {int(EraseAllPages::Stopped), int(EraseAllPages::FillStopped)})
            QCOMPARE(m_pages.contains(stopped), endPage == stopped);
        QCOMPARE(m_pages.contains(EraseAllPages::Finished), endPage == EraseAllPages::Finished);
        if ((stop && answered != RunEnded) || answered == PhoneLeft) {
            const QStringList late = destructiveFrom(tookEffect, destructive);
            QVERIFY2(late.isEmpty(), qPrintable(QStringLiteral("after the answer: ") + late.join(QLatin1String("; "))));
        }
        if (endPage == EraseAllPages::Finished)
            QCOMPARE(ranOperations(), eraseOperations(1));
        // Wiped by an erase that ran, whole as it was when none did.
        QCOMPARE(phoneData(), at == Fill || endPage == EraseAllPages::Finished ? QString() : before);
    }

private slots:
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }
};
