// Selective erase runs interrupted at each of their pages, through the real
// main window against the simulated driver. One fixture, one invariant read
// from the driver's trace and the pages: nothing the user left unticked is
// erased, nothing destructive is run (and no restore or fill report is acted
// on) once the interruption took effect, and the run ends on the page that
// says what happened.

#include "SelectiveRunTest.h"

#include "InterruptionTable.h"
#include "MessageBoxScript.h"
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
QByteArray device(int atPage, bool failing)
{
    if (atPage == ScanPages::Erasing) {
        QByteArray phoneData = slowErase(phone());
        if (failing)
            phoneData.replace("\"calls\": {\"items\"", "\"calls\": {\"eraseFailure\": 5, \"items\"");
        return phoneData;
    }
    const QByteArray stage = atPage == ScanPages::Restart ? "restore" : "fill";
    const QByteArray failure = failing ? ", \"failure\": {\"percent\": 50, \"code\": 5}" : "";
    return phone("\"" + stage + "\": {\"durationMs\": 2000000, \"steps\": 4" + failure + "}, ");
}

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
        QByteArray phoneData = device(atPage, interruption == Failure);
        if (interruption == OtherPhone)
            phoneData += ", " + ShellTest::device("Other Phone", R"("deviceKey": "OTHER-KEY")");
        openWindow(phoneData);
        KVScanResultView* p = scan(feature);
        // The user keeps the calendar.
        QTest::mousePress(p->m_pCalendarCheckBox->findChild<QLabel*>(QStringLiteral("label")), Qt::LeftButton, {},
                          QPoint(4, 4));
        QCOMPARE(p->m_pCalendarCheckBox->checkState(), Qt::Unchecked);

        KvDriverTesting::clearTrace();
        recordPages(this, feature, &m_pages);
        SeenMessageBox seen;
        // Low needs no fill; High fills.
        confirm(m_window.get(), feature, atPage == ScanPages::Fill ? 0 : 2);
        if (interruption == Failure)
            answerMessageBox(4, &seen);
        QTRY_VERIFY_WITH_TIMEOUT(m_pages.contains(atPage), 60000);

        size_t tookEffect = 0;
        int endPage = -1;
        switch (interruption) {
        case Stop:
        case PostAfterStop:
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), atPage, 30000);
            answerMessageBox(atPage == ScanPages::Fill ? 4 : 1);
            pageWidget(feature, atPage)->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
            tookEffect = KvDriverTesting::trace().size();
            endPage = ScanPages::Stopped;
            break;
        case Unplug:
            QTRY_COMPARE_WITH_TIMEOUT(page(feature), atPage, 30000);
            answerMessageBox(4, &seen);
            tookEffect = unplugRunningPhone();
            break;
        case OtherPhone:
            KvDriverTesting::plug(1);
            KvDriverTesting::unplug(1);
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
            QVERIFY(exitThroughClose(m_window.get(), &tookEffect));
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
            if (interruption != OtherPhone && i >= tookEffect)
                QVERIFY2(!destructive(line), qPrintable(QStringLiteral("after the interruption: ") + line));
        }
        if (interruption != OtherPhone && interruption != Failure)
            QVERIFY(!m_pages.contains(9));
    }
};

TIDRA_TEST_MAIN(TestEraseInterruptions)
#include "tst_eraseinterruptions.moc"
