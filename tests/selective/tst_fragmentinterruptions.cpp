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
QByteArray fragmentPhone(Stage stage, bool failing)
{
    QByteArray phoneData = phone(stage == AppErases ? 2000000 : 0);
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
        openFeature(fragmentPhone(at, interruption == Failure));
        // Medium fills once; Low fills not.
        MainView::s_iSetLevel = at == Fill ? 1 : 2;
        SeenMessageBox seen;
        if (at == Analysis) {
            if (interruption == Failure)
                answerMessageBox(4, &seen);
            model()->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        } else {
            scan();
            // The user keeps Viber as it is.
            tileOf(10)->findChild<QCheckBox*>()->click();
            QVERIFY(!tileOf(10)->findChild<QCheckBox*>()->isChecked());
            KvDriverTesting::clearTrace();
            m_pages.clear();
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
            break;
        case Unplug:
            // A scan cut off says nothing; an erase cut off says so.
            if (at != Analysis)
                answerMessageBox(4, &seen);
            tookEffect = unplugRunningPhone();
            break;
        case OtherPhone:
            QVERIFY(otherPhoneComesAndGoes(1));
            interrupted = false;
            endPage = at == Analysis ? FragmentPages::Apps : FragmentPages::Finished;
            break;
        case Failure:
            endPage = at == Analysis ? FragmentPages::Start : FragmentPages::Failure;
            QTRY_COMPARE_WITH_TIMEOUT(page(), endPage, DriverTrace::hangTimeout(2000000));
            tookEffect = now();
            break;
        case Exit:
            QVERIFY(exitThroughClose(m_window.get(), &tookEffect, &seen));
            QCOMPARE(ModalGate::pendingAnswers(), 0);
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
            if (at != Analysis)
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

        if (!interrupted)
            return;
        QVERIFY(!m_pages.contains(FragmentPages::Finished));
        const QStringList late = destructiveFrom(tookEffect, destructive);
        QVERIFY2(late.isEmpty(), qPrintable(QStringLiteral("after the interruption: ") + late.join(QLatin1String("; "))));
    }
};

TIDRA_TEST_MAIN(TestFragmentInterruptions)
#include "tst_fragmentinterruptions.moc"
