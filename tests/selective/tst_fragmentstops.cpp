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
        // Held at its first progress report: the backup runs while the Stop is made.
        KvDriverTesting::holdAfter("^OnStateChange dev0 BackupDevData 73 ");
        model()->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
        QCOMPARE(page(), FragmentPages::Analysis);
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 BackupDevData 73 ")));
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
        KvDriverTesting::release();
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
        openFeature(phone());
        MainView::s_iSetLevel = 2;
        scan();
        // Held once the first app erase has reported its end: the other app
        // erases wait behind it, so the run is still erasing when its restore
        // page shows and its Stop is pressed.
        KvDriverTesting::holdAfter("^OnStateChange dev0 (EraseAll|EraseDeletedItems) ");
        confirm();
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 ")));
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Restore, 30000);
        QVERIFY(!model()->RunStoppable());
        answerMessageBox(1);
        model()->m_pRestartView->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Stopped, 30000);
        TIDRA_VERIFY_FITS(m_window.get());
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
        KvDriverTesting::release();
        // The app erases of the run end; no restore follows them.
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
