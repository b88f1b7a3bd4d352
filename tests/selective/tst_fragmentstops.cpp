// Erase Private Fragments stopped by the user, on the analysis page and on
// the restore page, through the real main window against the simulated
// driver; the next run is not held up.

#include "DriverTrace.h"
#include "FragmentsFlowTest.h"

using namespace ShellTest;
using namespace FragmentsFlow;

class TestFragmentStops : public FragmentsFlowTest
{
    Q_OBJECT

private slots:
    // Stop on the analysis page: the backup is cancelled, the start page
    // comes back with the tabs usable and no failure box, and the next scan
    // runs to the app page.
    void stopOnTheAnalysisPage()
    {
        QByteArray device = phone();
        device.replace("\"restore\":", "\"backup\": {\"durationMs\": 1000000, \"steps\": 100}, \"restore\":");
        openFeature(device);
        model()->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        QCOMPARE(page(), FragmentPages::Analysis);
        QTRY_VERIFY_WITH_TIMEOUT(traceHas("OnStateChange dev0 BackupDevData 73 "), 30000);
        QVERIFY(enabledTabs(m_window.get()) != TabMask::All);
        auto* analysis = model()->findChild<ScanAnalyzeView*>();
        SeenMessageBox question;
        answerMessageBox(1, &question);
        analysis->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        QCOMPARE(question.buttons, 1 | 2);
        QCOMPARE(analysis->findChild<QLabel*>(QStringLiteral("labelInfo_2"))->text(),
                 QStringLiteral("Cancelling, please wait a moment ..."));
        Screenshot::save(m_window.get(), QStringLiteral("fragments_analysis_stopping"));
        TIDRA_VERIFY_FITS(m_window.get());
        QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 30000);
        QCOMPARE(page(), FragmentPages::Start);
        // The cancelled backup's one report follows the program's -1; the tabs
        // may come back before it.
        QVERIFY(DriverTrace::waitFor(QStringLiteral("OnStateChange dev0 BackupDevData 29 1003 ")));
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("BackupDevData")}));
        QCOMPARE(page(), FragmentPages::Start);
        QVERIFY(!m_pages.contains(FragmentPages::Apps));

        scan();
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    }

    void stopWhileAnAppEraseRunsThenRunAgain()
    {
        // Each app erase takes two seconds; the restore page comes before it ends.
        openFeature(phone(2000000));
        MainView::s_iSetLevel = 2;
        scan();
        confirm();
        // The restore page lasts as long as the erase under it: seen in the
        // recorded pages, its Stop pressed at once.
        QVERIFY(QTest::qWaitFor([this] { return m_pages.contains(FragmentPages::Restore); },
                                DriverTrace::hangTimeout(2000000)));
        QCOMPARE(page(), FragmentPages::Restore);
        answerMessageBox(1);
        model()->m_pRestartView->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Stopped, 30000);
        TIDRA_VERIFY_FITS(m_window.get());
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
        // The app erase under way ends; no restore follows it.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("EraseAll"), QStringLiteral("EraseDeletedItems")},
                                              DriverTrace::hangTimeout(2000000)));
        QVERIFY(!ranOperations().contains(QStringLiteral("RestoreDevData")));

        // The next run is not held up by the erase the stop left behind.
        model()->findChild<QStackedWidget*>()->widget(FragmentPages::Stopped)->findChild<QPushButton*>()->click();
        QCOMPARE(page(), FragmentPages::Start);
        scan();
        confirm();
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Finished, 60000);
    }
};

TIDRA_TEST_MAIN(TestFragmentStops)
#include "tst_fragmentstops.moc"
