// Erase Private Fragments interrupted at each of its stages, through the
// real main window against the simulated driver. One fixture, one invariant
// read from the driver's trace and the pages: the app the user left
// unticked is never erased, nothing destructive is run (and no restore or
// fill report is let go on) once the interruption took effect, and the run
// ends on the page that says what happened.

#include "DriverTrace.h"
#include "FragmentsFlowTest.h"
#include "InterruptionTable.h"


using namespace ShellTest;
using namespace FragmentsFlow;
using namespace InterruptionTable;

namespace {
// The stages, by the page that shows them. The app erases run under the
// restore page: the erasing page gives way to it within moments.
enum Stage { Analysis, Fill, AppErases, Restore };

const QByteArray kSlow = "\"durationMs\": 2000000, \"steps\": 100";

// The phone with the stage slow enough to be caught, and that stage's
// failure when asked for; another phone to plug.
QByteArray fragmentPhone(Stage stage, bool failing, bool exiting)
{
    // Exit meets an app erase under way however loaded the machine.
    QByteArray phoneData = phone(stage == AppErases ? (exiting ? 3600000 : 2000000) : 0);
    switch (stage) {
    case Analysis:
        phoneData.replace("\"restore\":", "\"backup\": {" + kSlow
                                              + (failing ? ", \"failure\": {\"percent\": 50, \"code\": 5}" : "")
                                              + "}, \"restore\":");
        break;
    case Fill:
        phoneData.replace("\"restore\":", "\"fill\": {" + kSlow
                                              + (failing ? ", \"failure\": {\"percent\": 50, \"code\": 9}" : "")
                                              + "}, \"restore\":");
        break;
    case AppErases:
        if (failing)
            phoneData.replace("\"whatsapp\": {\"items\"", "\"whatsapp\": {\"eraseFailure\": 5, \"items\"");
        break;
    case Restore:
        phoneData.replace("\"restore\": {\"durationMs\": 400000, \"steps\": 4}",
                          "\"restore\": {" + kSlow
                              + (failing ? ", \"failure\": {\"percent\": 50, \"code\": 1022}" : "") + "}");
        break;
    }
    return phoneData + ", " + device("Other Phone", R"("deviceKey": "OTHER-KEY")");
}

// A trace line that starts an app erase, a fill or a restore, or lets a
// fill or restore go on (a progress or success report answered 0).
bool destructive(const QString& line)
{
    static const QRegularExpression runs(
        QStringLiteral("^Run dev0 (EraseAll|EraseDeletedItems|EraseItems|FillData|RestoreDevData)"));
    static const QRegularExpression goesOn(
        QStringLiteral("^OnStateChange \\S+ (RestoreDevData (75|27)|FillData (18|14)) .* = 0$"));
    return runs.match(line).hasMatch() || goesOn.match(line).hasMatch();
}
} // namespace

class TestFragmentInterruptions : public FragmentsFlowTest
{
    Q_OBJECT

    QWidget* pageWidget(int shown) { return model()->findChild<QStackedWidget*>()->widget(shown); }

    // The records the phone holds before a run, read through an Erase
    // Deleted Files scan (the fragment erases take deleted records); then
    // back on the fragments tab, the scan's result left.
    QMap<QString, int> readBefore()
    {
        const QMap<QString, int> before = SelectiveRun::readPhone(m_window.get(), eEraseDeletedDataModel);
        answerMessageBox(1);
        tabs(m_window.get()).at(eEraseFragmentDataModel)->click();
        if (page() != FragmentPages::Start)
            qWarning("the fragments tab is not on its start page");
        KvDriverTesting::clearTrace();
        m_pages.clear();
        return before;
    }

    // After a run: the phone holds every record the run did not erase, and
    // nothing of an app whose erase was done (read as readBefore does;
    // `leaving` when the fragments tab shows a scan result the user leaves).
    void verifyPhone(const QMap<QString, int>& before, bool leaving)
    {
        const QStringList erased = SelectiveRun::erasedCategories();
        QVERIFY(!erased.contains(QStringLiteral("viber")));
        if (leaving)
            answerMessageBox(1);
        QVERIFY(SelectiveRun::phoneHolds(m_window.get(), eEraseDeletedDataModel, SelectiveRun::keptAfter(before, {}, erased)));
    }

    // Waits until the stage runs with its page shown.
    bool reach(Stage stage)
    {
        return QTest::qWaitFor(
            [&] {
                switch (stage) {
                case Analysis:
                    return page() == FragmentPages::Analysis
                           && DriverTrace::has(QStringLiteral("OnStateChange dev0 BackupDevData 73 "));
                case Fill:
                    return page() == FragmentPages::Fill && ranOperations().contains(QStringLiteral("FillData"));
                case AppErases:
                    return page() == FragmentPages::Restore
                           && ranOperations().contains(QStringLiteral("EraseAll whatsapp"));
                case Restore:
                    return page() == FragmentPages::Restore
                           && DriverTrace::has(QStringLiteral("OnStateChange dev0 RestoreDevData 75 "));
                }
                return false;
            },
            DriverTrace::hangTimeout(2000000));
    }

    // The stage's first report, as a holdAfter pattern; empty for the app
    // erases, which report only their end.
    static std::string firstReport(Stage stage)
    {
        switch (stage) {
        case Analysis:
            return "^OnStateChange dev0 BackupDevData 73 ";
        case Fill:
            return "^OnStateChange dev0 FillData 18 ";
        case AppErases:
            return std::string();
        case Restore:
            return "^OnStateChange dev0 RestoreDevData 75 ";
        }
        return std::string();
    }

    // Stop on the stage's page, confirmed; the page the stop ends on.
    int stop(Stage stage)
    {
        switch (stage) {
        case Analysis:
            answerMessageBox(1);
            pageWidget(FragmentPages::Analysis)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
            return 0;
        case Fill:
            answerMessageBox(4);
            pageWidget(FragmentPages::Fill)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
            return 6;
        case AppErases:
        case Restore:
            answerMessageBox(1);
            model()->m_pRestartView->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
            return 6;
        }
        return -1;
    }

private slots:
    void interruptedRun_data()
    {
        addRows({{"analysis", Analysis}, {"fill", Fill}, {"app erases", AppErases}, {"restore", Restore}});
    }

    void interruptedRun()
    {
        StepLog steps;
        QFETCH(int, stage);
        QFETCH(Interruption, interruption);
        const Stage at = Stage(stage);
        openFeature(fragmentPhone(at, interruption == Failure, interruption == Exit));
        // The analysis erases nothing (and its phone's backups may fail).
        const QMap<QString, int> before = at == Analysis ? QMap<QString, int>() : readBefore();
        // Medium fills once; Low fills not.
        MainView::s_iSetLevel = at == Fill ? 1 : 2;
        SeenMessageBox seen;
        // A Stop or an Exit meets the stage's run held at its first report:
        // it still runs, and none of its reports is on its way meanwhile.
        // Another phone comes and goes while it is held so too. The app
        // erases report only their end: they are held at the first one's.
        const bool held = interruption == Stop || interruption == PostAfterStop || interruption == Exit
                          || interruption == OtherPhone;
        const std::string holdAt = at == AppErases ? std::string("^OnStateChange dev0 Erase") : firstReport(at);
        if (at == Analysis) {
            if (interruption == Failure)
                answerMessageBox(4, &seen);
            if (held)
                KvDriverTesting::holdAfter(holdAt);
            model()->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        } else {
            scan();
            // The user keeps Viber as it is.
            tileOf(10)->findChild<QCheckBox*>()->click();
            QVERIFY(!tileOf(10)->findChild<QCheckBox*>()->isChecked());
            KvDriverTesting::clearTrace();
            m_pages.clear();
            if (held && !holdAt.empty())
                KvDriverTesting::holdAfter(holdAt);
            confirm();
            if (interruption == Failure && at != Fill)
                answerMessageBox(4, &seen);
        }
        QVERIFY(reach(at) || interruption == Failure);

        size_t tookEffect = 0;
        int endPage = -1;
        bool interrupted = true;
        switch (interruption) {
        case Stop:
        case PostAfterStop:
            endPage = stop(at);
            tookEffect = now();
            KvDriverTesting::release();
            break;
        case Unplug:
            // A scan or an erase cut off says so, also when its operation
            // reports the phone gone before the driver tells the removal.
            answerMessageBox(4, &seen);
            tookEffect = unplugRunningPhoneReportingFirst();
            QVERIFY(tookEffect > 0);
            break;
        case OtherPhone: {
            QVERIFY(DriverTrace::waitFor(heldLine(holdAt)));
            const int stagePage = page();
            QVERIFY(otherPhoneComesAndGoes(1));
            DriverTrace::waitForDeviceEvents();
            QCOMPARE(page(), stagePage);
            KvDriverTesting::release();
            interrupted = false;
            endPage = at == Analysis ? FragmentPages::Apps : FragmentPages::Finished;
            break;
        }
        case Failure:
            endPage = at == Analysis ? FragmentPages::Start : FragmentPages::Failure;
            QTRY_COMPARE_WITH_TIMEOUT(page(), endPage, DriverTrace::hangTimeout(2000000));
            tookEffect = now();
            break;
        case Exit:
            // An app erase under way cannot be stopped: the window stays.
            QVERIFY(exitThroughClose(m_window.get(), &tookEffect, &seen, at != AppErases));
            KvDriverTesting::release();
            QCOMPARE(ModalGate::pendingAnswers(), 0);
            if (at == AppErases) {
                QCOMPARE(seen.text, QStringLiteral("The device is being erased, which cannot be stopped safely. "
                                                   "Please exit when it has finished."));
                interrupted = false;
                endPage = FragmentPages::Finished;
                break;
            }
            QCOMPARE(seen.buttons, 4 | 8);
            // The program ends: its window with it.
            m_window.reset();
            break;
        }

        // The page the run ends on says what happened.
        if (endPage >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(page(), endPage, DriverTrace::hangTimeout(2000000));
        if (interruption == Unplug) {
            QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel), 30000);
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
            QVERIFY2(seen.text.contains(QLatin1String("did not finish")), qPrintable(seen.text));
        }
        if (interruption == Failure) {
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
            if (at != Fill)
                QCOMPARE(seen.title, at == Analysis ? QStringLiteral("Data Analysis Failed") : QStringLiteral("Data Erasing Failed"));
        }
        if (interruption == PostAfterStop) {
            // Home and Scan at once: the new scan reaches its app page, the
            // stopped run stays stopped.
            if (endPage != FragmentPages::Start)
                pageWidget(endPage)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
            QCOMPARE(page(), FragmentPages::Start);
            scan();
        }
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData"), QStringLiteral("EraseAll"),
                                               QStringLiteral("EraseDeletedItems"), QStringLiteral("FillData"),
                                               QStringLiteral("RestoreDevData")},
                                              DriverTrace::hangTimeout(4000000)));
        if (m_window) {
            if (interruption == PostAfterStop)
                QCOMPARE(page(), FragmentPages::Apps);
            else if (endPage >= 0)
                QCOMPARE(page(), endPage);
        }
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        QVERIFY(!DriverTrace::has(QStringLiteral("Run dev1")));
        QVERIFY(!ranOperations().contains(QStringLiteral("EraseDeletedItems viber")));

        if (interrupted) {
            QVERIFY(!m_pages.contains(FragmentPages::Finished));
            const QStringList late = destructiveFrom(tookEffect, destructive);
            QVERIFY2(late.isEmpty(), qPrintable(QStringLiteral("after the interruption: ") + late.join(QLatin1String("; "))));
        }
        // The program has ended after Exit: no window to read the phone.
        if (m_window && at != Analysis)
            verifyPhone(before, m_window->GetCurrentModelIndex() == eEraseFragmentDataModel && page() == FragmentPages::Apps);
    }

    // A Stop question left open while the run goes on behind it, answered
    // Yes or No: the answer acts on the run as it stands then (Yes in the
    // app erases or at the restart starts nothing more); an answer after the
    // run ended, or after its phone left, changes nothing but the box.
    void questionLeftOpen_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<OpenQuestion>("answered");
        QTest::addColumn<bool>("stop");
        const struct
        {
            const char* name;
            Stage stage;
            OpenQuestion answered;
        } rows[] = {{"fill question, answered in the app erases", Fill, NextPhase},
                    {"fill question, answered after the phone left", Fill, PhoneLeft},
                    {"restore question, answered at the restart report", Restore, NextPhase},
                    {"restore question, answered after the run ended", Restore, RunEnded},
                    {"restore question, answered after the phone left", Restore, PhoneLeft}};
        for (const auto& row : rows) {
            for (const NamedAnswer& answer : answers())
                QTest::addRow("%s, %s", row.name, answer.name) << int(row.stage) << row.answered << answer.stop;
        }
    }

    void questionLeftOpen()
    {
        QFETCH(int, stage);
        QFETCH(OpenQuestion, answered);
        QFETCH(bool, stop);
        const Stage at = Stage(stage);
        openFeature(fragmentPhone(at, false, false));
        const QMap<QString, int> before = readBefore();
        // Medium fills once; Low fills not.
        MainView::s_iSetLevel = at == Fill ? 1 : 2;
        scan();
        // The user keeps Viber as it is.
        tileOf(10)->findChild<QCheckBox*>()->click();
        KvDriverTesting::clearTrace();
        m_pages.clear();
        SeenMessageBox told;
        // Asked while the stage runs.
        const size_t tookEffect = answerLeftOpen(
            {at == Fill ? "^OnStateChange dev0 FillData 18 " : "^OnStateChange dev0 RestoreDevData 75 ", [this] { confirm(); },
             [this, at] { return reach(at); },
             [this, at] {
                 QWidget* asking = at == Fill ? pageWidget(FragmentPages::Fill) : static_cast<QWidget*>(model()->m_pRestartView);
                 asking->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
             },
             stop ? (at == Fill ? 4 : 1) : (at == Fill ? 8 : 2),
             [&] {
                 if (answered == PhoneLeft)
                     return heldPhoneLeaves(m_window.get());
                 if (answered == RunEnded) {
                     KvDriverTesting::release();
                     return QTest::qWaitFor([this] { return page() == FragmentPages::Finished; },
                                            DriverTrace::hangTimeout(2000000));
                 }
                 if (at == Fill) {
                     // The fill's end is heard: the app erases are posted behind it.
                     KvDriverTesting::releaseAndHoldAfter("^OnStateChange dev0 FillData 14 ");
                     return DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 FillData 14 "))
                            && QTest::qWaitFor([this] { return page() == FragmentPages::Erasing; }, 30000);
                 }
                 KvDriverTesting::releaseAndHoldAfter("^OnStateChange dev0 RestoreDevData 27 ");
                 return DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 RestoreDevData 27 "))
                        && QTest::qWaitFor([] { return MainView::m_bIsRestarting; }, 30000);
             },
             answered == PhoneLeft ? &told : nullptr});
        QVERIFY(tookEffect > 0);

        int endPage = stop ? int(FragmentPages::Stopped) : int(FragmentPages::Finished);
        if (answered == RunEnded)
            endPage = FragmentPages::Finished;
        if (answered == PhoneLeft)
            endPage = FragmentPages::Start;
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("EraseAll"), QStringLiteral("EraseDeletedItems"),
                                               QStringLiteral("FillData"), QStringLiteral("RestoreDevData")},
                                              DriverTrace::hangTimeout(4000000)));
        QTRY_COMPARE_WITH_TIMEOUT(page(), endPage, DriverTrace::hangTimeout(2000000));
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        if (answered == PhoneLeft) {
            // Only the box closed: the window follows the device state.
            QVERIFY2(told.text.contains(QLatin1String("did not finish")), qPrintable(told.text));
            QCOMPARE(m_window->GetCurrentModelIndex(), int(eDeviceConnectModel));
            QCOMPARE(enabledTabs(m_window.get()), TabMask::None);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 30000);
            QCOMPARE(page(), endPage);
        }
        QCOMPARE(m_pages.contains(FragmentPages::Stopped), endPage == FragmentPages::Stopped);
        QCOMPARE(m_pages.contains(FragmentPages::Finished), endPage == FragmentPages::Finished);
        QVERIFY(!ranOperations().contains(QStringLiteral("EraseDeletedItems viber")));
        if ((stop && answered != RunEnded) || answered == PhoneLeft) {
            const QStringList late = destructiveFrom(tookEffect, destructive);
            QVERIFY2(late.isEmpty(), qPrintable(QStringLiteral("after the answer: ") + late.join(QLatin1String("; "))));
        }
        verifyPhone(before, false);
    }
};

TIDRA_TEST_MAIN(TestFragmentInterruptions)
#include "tst_fragmentinterruptions.moc"
