// Selective erase runs interrupted at each of their pages, through the real
// main window against the simulated driver. One fixture, one invariant read
// from the driver's trace and the pages: nothing the user left unticked is
// erased, nothing destructive is run (and no restore or fill report is acted
// on) once the interruption took effect, and the run ends on the page that
// says what happened.

#include "SelectiveRunTest.h"

#include "InterruptionTable.h"
#include "MessageBoxScript.h"
#include "MainView.h"
#include "ModalGate.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

using namespace SelectiveRun;
using namespace InterruptionTable;

namespace {
// The phone with the stage of the page slow enough to be caught, and the
// failure of that stage when asked for.
QByteArray device(int atPage, bool failing, bool exiting)
{
    if (atPage == ScanPages::Erasing) {
        QByteArray phoneData = slowErase(phone());
        // Exit meets a category erase under way however loaded the machine.
        if (exiting)
            phoneData.replace("\"eraseMs\": 500000", "\"eraseMs\": 3000000");
        if (failing)
            phoneData.replace("\"calls\": {\"items\"", "\"calls\": {\"eraseFailure\": 5, \"items\"");
        return phoneData;
    }
    const QByteArray stage = atPage == ScanPages::Restart ? "restore" : "fill";
    const QByteArray failure = failing ? ", \"failure\": {\"percent\": 50, \"code\": 5}" : "";
    return phone("\"" + stage + "\": {\"durationMs\": 2000000, \"steps\": 4" + failure + "}, ");
}

// Where a run stands when the user answers a Stop question left open.
enum AnsweredAt { InRestore, AtRestartReport, InRestartWait, InFill, AfterRunEnd, AfterPhoneLeft };

// The first report of each phase, as holdAfter patterns.
const char* const kEraseReport = "^OnStateChange dev0 Erase";
const char* const kRestoreReport = "^OnStateChange dev0 RestoreDevData 75 ";
const char* const kRestartReport = "^OnStateChange dev0 RestoreDevData 27 ";
const char* const kFillReport = "^OnStateChange dev0 FillData 18 ";

// A trace line that starts an erase, a restore or a fill, or lets a restore
// or fill go on (a progress or success report answered 0); a failure
// report is how such an operation ends, not more of it.
bool destructive(const QString& line)
{
    if (line.startsWith(QLatin1String("Run dev0 Erase")) || line == QLatin1String("Run dev0 RestoreDevData")
        || line == QLatin1String("Run dev0 FillData"))
        return true;
    static const QRegularExpression goesOn(
        QStringLiteral("^OnStateChange \\S+ (RestoreDevData (75|27)|FillData (18|14)) .* = 0$"));
    return goesOn.match(line).hasMatch();
}
} // namespace

class TestEraseInterruptions : public SelectiveRunTest
{
    Q_OBJECT

    // The feature's scan, with the calendar unticked by the user; from now
    // on a clean trace and the pages recorded. The records the phone held.
    QMap<QString, int> scanKeepingCalendar(int feature)
    {
        KVScanResultView* p = scan(feature);
        const QMap<QString, int> before = records();
        QTest::mousePress(p->m_pCalendarCheckBox->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        if (p->m_pCalendarCheckBox->checkState() != Qt::Unchecked)
            QTest::qFail("the calendar stayed ticked", __FILE__, __LINE__);
        KvDriverTesting::clearTrace();
        recordPages(this, feature, &m_pages);
        return before;
    }

private slots:
    void interruptedRun_data()
    {
        QTest::addColumn<int>("feature");
        QTest::addColumn<int>("atPage");
        QTest::addColumn<Interruption>("interruption");
        const struct
        {
            const char* name;
            int page;
        } pages[] = {{"erase wait", ScanPages::Erasing}, {"restore", ScanPages::Restart}, {"fill", ScanPages::Fill}};
        for (int feature : {int(eEraseDeletedDataModel), int(eErasePrivateDataModel)}) {
            for (const auto& page : pages) {
                for (const NamedInterruption& interruption : all()) {
                    QTest::addRow("%s, %s, %s", feature == eEraseDeletedDataModel ? "Deleted Files" : "Private Data",
                                  page.name, interruption.name)
                        << feature << page.page << interruption.interruption;
                }
            }
        }
    }

    void interruptedRun()
    {
        StepLog steps;
        QFETCH(int, feature);
        QFETCH(int, atPage);
        QFETCH(Interruption, interruption);
        QByteArray phoneData = device(atPage, interruption == Failure, interruption == Exit);
        if (interruption == OtherPhone)
            phoneData += ", " + ShellTest::device("Other Phone", R"("deviceKey": "OTHER-KEY")");
        openWindow(phoneData);
        const QMap<QString, int> before = scanKeepingCalendar(feature);
        if (QTest::currentTestFailed())
            return;
        SeenMessageBox seen;
        // A Stop or an Exit meets the page's run held at its first report: it
        // still runs (the erases after the first wait behind it), and none of
        // its reports is on its way meanwhile.
        // Another phone comes and goes while it is held so too.
        if (interruption == Stop || interruption == PostAfterStop || interruption == Exit || interruption == OtherPhone)
            KvDriverTesting::holdAfter(atPage == ScanPages::Erasing ? kEraseReport
                                       : atPage == ScanPages::Restart ? kRestoreReport
                                                                      : kFillReport);
        // Low needs no fill; High fills.
        confirm(m_window.get(), feature, atPage == ScanPages::Fill ? 0 : 2);
        if (interruption == Failure)
            answerMessageBox(4, &seen);
        QTRY_VERIFY_WITH_TIMEOUT(m_pages.contains(atPage), 60000);

        size_t tookEffect = 0;
        int endPage = -1;
        bool interrupted = interruption != OtherPhone;
        switch (interruption) {
        case Stop:
        case PostAfterStop:
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), atPage, 30000);
            answerMessageBox(atPage == ScanPages::Fill ? 4 : 1);
            pageWidget(feature, atPage)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
            tookEffect = KvDriverTesting::trace().size();
            KvDriverTesting::release();
            endPage = ScanPages::Stopped;
            break;
        case Unplug:
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), atPage, 30000);
            // Told as cut off also when the run reports the phone gone first.
            answerMessageBox(4, &seen);
            tookEffect = unplugRunningPhoneReportingFirst();
            QVERIFY(tookEffect > 0);
            break;
        case OtherPhone:
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), atPage, 30000);
            QVERIFY(otherPhoneComesAndGoes(1));
            DriverTrace::waitForDeviceEvents();
            QCOMPARE(page(feature), atPage);
            KvDriverTesting::release();
            endPage = ScanPages::Finished;
            break;
        case Failure:
            // The run takes the failure in when it shows it (a category's
            // after the erases of the other ticked categories ended).
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), ScanPages::Failure, 60000);
            tookEffect = KvDriverTesting::trace().size();
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
            QVERIFY(!seen.title.isEmpty());
            endPage = ScanPages::Failure;
            break;
        case Exit:
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), atPage, 30000);
            // A category erase under way cannot be stopped: the window stays.
            QVERIFY(exitThroughClose(m_window.get(), &tookEffect, &seen, atPage != ScanPages::Erasing));
            KvDriverTesting::release();
            if (atPage == ScanPages::Erasing) {
                QCOMPARE(seen.text, QStringLiteral("The device is being erased, which cannot be stopped safely. "
                                                   "Please exit when it has finished."));
                interrupted = false;
                endPage = ScanPages::Finished;
                break;
            }
            // The program ends: its window with it.
            m_window.reset();
            break;
        }

        // The page the run ends on says what happened.
        if (endPage >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), endPage, 60000);
        if (interruption == Unplug) {
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
            QVERIFY2(seen.text.contains(QLatin1String("did not finish")), qPrintable(seen.text));
            QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
        }
        if (interruption == PostAfterStop) {
            // Back and Scan at once: the new scan runs, the stopped run stays stopped.
            pageWidget(feature, ScanPages::Stopped)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            scan(feature);
            QCOMPARE(page(feature), ScanPages::Result);
        }
        // Every run has ended: whatever a late report could set off has had its chance.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Erase"), QStringLiteral("RestoreDevData"),
                                               QStringLiteral("FillData")},
                                              DriverTrace::hangTimeout(2000000)));
        if (endPage >= 0 && interruption != PostAfterStop)
            QCOMPARE(page(feature), endPage);
        QCOMPARE(ModalGate::pendingAnswers(), 0);

        const std::vector<std::string> trace = KvDriverTesting::trace();
        for (size_t i = 0; i < trace.size(); ++i) {
            const QString line = QString::fromStdString(trace[i]);
            QVERIFY2(!(line.startsWith(QLatin1String("Erase")) && line.contains(QLatin1String(" calendar"))),
                     qPrintable(line));
            if (interrupted && i >= tookEffect)
                QVERIFY2(!destructive(line) || metPhoneGone(trace, i),
                         qPrintable(QStringLiteral("after the interruption: ") + line));
        }
        if (interrupted && interruption != Failure)
            QVERIFY(!m_pages.contains(9));
        // The phone holds what the user kept, and nothing of a category whose
        // erase was done (the program has ended after Exit: no window to read it).
        if (interruption != Exit)
            QVERIFY(phoneHolds(m_window.get(), feature, keptAfter(before, {QStringLiteral("calendar")}, erasedCategories())));
    }

    // A Stop question left open while the run goes on behind it, answered
    // Yes or No: the answer acts on the run as it stands then. Yes stops
    // what can still be stopped (no fill after a restore that came through:
    // the stopped page tells the data deletion was done); an answer after
    // the run's own end, or after its phone left, changes nothing but the
    // box. Afterwards the phone holds what the user kept.
    void questionLeftOpen_data()
    {
        QTest::addColumn<int>("feature");
        QTest::addColumn<int>("askedOn");
        QTest::addColumn<int>("answeredAt");
        QTest::addColumn<bool>("stop");
        const struct
        {
            const char* name;
            int askedOn;
            AnsweredAt answeredAt;
        } rows[] = {{"erase wait question, answered in the restore", ScanPages::Erasing, InRestore},
                    {"restore question, answered at the restart report", ScanPages::Restart, AtRestartReport},
                    {"restore question, answered while the phone restarts", ScanPages::Restart, InRestartWait},
                    {"restore question, answered in the fill", ScanPages::Restart, InFill},
                    {"restore question, answered after the run ended", ScanPages::Restart, AfterRunEnd},
                    {"fill question, answered after the fill ended", ScanPages::Fill, AfterRunEnd},
                    {"erase wait question, answered after the phone left", ScanPages::Erasing, AfterPhoneLeft},
                    {"restore question, answered after the phone left", ScanPages::Restart, AfterPhoneLeft},
                    {"fill question, answered after the phone left", ScanPages::Fill, AfterPhoneLeft}};
        for (int feature : {int(eEraseDeletedDataModel), int(eErasePrivateDataModel)}) {
            for (const auto& row : rows) {
                for (const NamedAnswer& answer : answers()) {
                    QTest::addRow("%s, %s, %s", feature == eEraseDeletedDataModel ? "Deleted Files" : "Private Data",
                                  row.name, answer.name)
                        << feature << row.askedOn << int(row.answeredAt) << answer.stop;
                }
            }
        }
    }

    void questionLeftOpen()
    {
        QFETCH(int, feature);
        QFETCH(int, askedOn);
        QFETCH(int, answeredAt);
        QFETCH(bool, stop);
        // The phone stays away restarting until the test plugs it back.
        QByteArray extra = R"("restore": {"durationMs": 2000000, "steps": 4}, "fill": {"durationMs": 2000000, "steps": 4}, )";
        if (answeredAt == InRestartWait)
            extra += R"("restartMs": 86400000, )";
        openWindow(askedOn == ScanPages::Erasing ? slowErase(phone(extra)) : phone(extra));
        const QMap<QString, int> before = scanKeepingCalendar(feature);
        if (QTest::currentTestFailed())
            return;
        // The run moves on behind the open question to where it is answered.
        auto meanwhile = [&] {
            const auto reached = [this, feature](int shown) {
                return QTest::qWaitFor([this, feature, shown] { return page(feature) == shown; },
                                       DriverTrace::hangTimeout(2000000));
            };
            switch (answeredAt) {
            case InRestore:
                KvDriverTesting::releaseAndHoldAfter(kRestoreReport);
                return DriverTrace::waitFor(heldLine(kRestoreReport)) && reached(ScanPages::Restart);
            case AtRestartReport:
                KvDriverTesting::releaseAndHoldAfter(kRestartReport);
                return DriverTrace::waitFor(heldLine(kRestartReport))
                       && QTest::qWaitFor([] { return MainView::m_bIsRestarting; }, 30000);
            case InRestartWait:
                KvDriverTesting::release();
                return DriverTrace::waitFor(QStringLiteral("AppleDevCallback 2 dev0"))
                       && QTest::qWaitFor([this] { return MainView::m_bIsRestarting && m_window->CurrentDevice() == 0; },
                                          30000);
            case InFill:
                KvDriverTesting::releaseAndHoldAfter(kFillReport);
                return DriverTrace::waitFor(heldLine(kFillReport)) && reached(ScanPages::Fill);
            case AfterRunEnd:
                KvDriverTesting::release();
                return reached(ScanPages::Finished);
            case AfterPhoneLeft:
                return heldPhoneLeaves(m_window.get());
            }
            return false;
        };
        const bool fillPage = askedOn == ScanPages::Fill;
        SeenMessageBox told;
        // Asked in the phase of the page (Medium: one fill pass).
        const size_t tookEffect = answerLeftOpen(
            {askedOn == ScanPages::Erasing ? kEraseReport : askedOn == ScanPages::Restart ? kRestoreReport : kFillReport,
             [&] { confirm(m_window.get(), feature, 1); },
             [&] { return QTest::qWaitFor([&] { return page(feature) == askedOn; }, 30000); },
             [&] { pageWidget(feature, askedOn)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click(); },
             stop ? (fillPage ? 4 : 1) : (fillPage ? 8 : 2), meanwhile, answeredAt == AfterPhoneLeft ? &told : nullptr});
        QVERIFY(tookEffect > 0);
        // The restarting phone comes back.
        if (answeredAt == InRestartWait)
            KvDriverTesting::plug(0);

        // The run ends where the answer left it.
        int endPage = stop ? int(ScanPages::Stopped) : int(ScanPages::Finished);
        if (answeredAt == AfterRunEnd)
            endPage = ScanPages::Finished;
        if (answeredAt == AfterPhoneLeft)
            endPage = ScanPages::Start;
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Erase"), QStringLiteral("RestoreDevData"),
                                               QStringLiteral("FillData")},
                                              DriverTrace::hangTimeout(2000000)));
        QTRY_COMPARE_WITH_TIMEOUT(page(feature), endPage, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        if (answeredAt == AfterPhoneLeft) {
            // Only the box closed: the window follows the device state.
            QVERIFY2(told.text.contains(QLatin1String("did not finish")), qPrintable(told.text));
            QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
            QCOMPARE(ShellTest::enabledTabs(m_window.get()), TabMask::None);
        } else {
            // The tabs are usable once the phone is back.
            QTRY_COMPARE_WITH_TIMEOUT(ShellTest::enabledTabs(m_window.get()), TabMask::All, 30000);
            QCOMPARE(m_window->GetCurrentModelIndex(), feature);
            QCOMPARE(page(feature), endPage);
        }
        QCOMPARE(m_pages.contains(ScanPages::Stopped), endPage == ScanPages::Stopped);
        QCOMPARE(m_pages.contains(ScanPages::Finished), endPage == ScanPages::Finished);
        // Nothing destructive once a Yes took effect or the phone left; a
        // Yes once the restore came through starts no fill at all.
        if ((stop && answeredAt != AfterRunEnd) || answeredAt == AfterPhoneLeft) {
            const QStringList after = destructiveFrom(tookEffect, destructive);
            QVERIFY2(after.isEmpty(), qPrintable(after.join(QLatin1Char('\n'))));
        }
        if (stop && (answeredAt == AtRestartReport || answeredAt == InRestartWait))
            QCOMPARE(runs("FillData"), 0);

        // A Yes in the restore, or the phone leaving before its end, stopped it.
        const bool restoreStopped = answeredAt == AfterPhoneLeft ? askedOn != ScanPages::Fill
                                                                  : stop && answeredAt == InRestore;
        QCOMPARE(restoreCameThrough(), !restoreStopped);
        // The phone holds what the user kept, and nothing of a category
        // whose erase was done; the calendar was never erased.
        const QStringList erased = erasedCategories();
        QVERIFY(!erased.contains(QStringLiteral("calendar")));
        if (answeredAt != AfterPhoneLeft || askedOn != ScanPages::Erasing) {
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QVERIFY2(it.key() == QLatin1String("calendar") || it.value() == 0 || erased.contains(it.key()),
                         qPrintable(it.key() + QStringLiteral(" not erased: ") + erased.join(QLatin1Char(' '))));
        }
        QVERIFY(phoneHolds(m_window.get(), feature, keptAfter(before, {QStringLiteral("calendar")}, erased)));
    }
};

TIDRA_TEST_MAIN(TestEraseInterruptions)
#include "tst_eraseinterruptions.moc"
