// 1-Click Free Up Space clean-ups through the real main window against the
// simulated driver: junk categories, Stop, and the record of the last clean.

#include "AppPaths.h"
#include "AppStartup.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "Delays.h"
#include "DriverTrace.h"
#include "ImageCompressionFinshed.h"
#include "JunkCleanScanResultView.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickData.h"
#include "OneClickCleanTest.h"
#include "OneClickTestTools.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "OneScanResultSubWidget.h"
#include "TaskWidget.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>

using namespace OneClickTest;
using namespace OneClickData;

// Drives junk cleans from the user's clicks to what they leave behind. A simulated phone is built
// from data(), scanned and cleaned, and the outcome is read back from the pages, the saved record
// and the device's free space. The free space taken before a clean ties these together, since the
// bytes shown, recorded and gained have to agree. A scan comes before ticking or cleaning because
// it fills the rows. The stopped clean also holds the driver at a known point, so that Stop lands
// in the middle of a run.
class TestOneClickCleans : public OneClickCleanTest
{
    Q_OBJECT

private slots:
    // Three cleans share one window and one phone, so the steps depend on their order: the first
    // takes two kinds, the second one more, and the third, after a reconnection, the kind both
    // left behind.
    void junkCleanFreesTheTickedRowsAndKeepsTheRecord()
    {
        // The argument is the crash log size in bytes; 100 is far below 5 MiB (5242880).
        openWindow(m_window, phone(data(100)));
        scanJunk();
        shoot(m_window.get(), QStringLiteral("page4_junk_result"));
        // Crash logs under 5 MiB: nothing to clean, the row is unusable.
        QCOMPARE(row("wCrashLogs")->GetSize(), quint64(0));
        QVERIFY(!row("wCrashLogs")->GetCheckBoxState());
        QCOMPARE(row("wStorageFiles")->GetSize(), kUserStorage);
        QCOMPARE(row("wPhotoCaches")->GetSize(), kPhotoCaches);
        QCOMPARE(row("wDownloadedTemp")->GetSize(), kDownloadTemp);
        QCOMPARE(row("wiTunesCaches")->GetSize(), kItunes);
        QCOMPARE(junkPage()->GetCleanAllSize(), kUserStorage + kPhotoCaches + kDownloadTemp + kItunes);

        // Unticked rows leave the total and are not cleaned.
        tick({QStringLiteral("wStorageFiles"), QStringLiteral("wPhotoCaches")});
        // tick() replaces the whole selection rather than adding to it, so the total is exactly
        // these two kinds.
        const quint64 first = kUserStorage + kPhotoCaches;
        QCOMPARE(junkPage()->GetCleanAllSize(), first);
        QCOMPARE(label(junkPage(), "label_clean_size"), CommonTools::GetSizeText(first, 2));
        // Must be read before the clean starts; both gains below are measured from it.
        const qint64 before = freeSpace();
        QCOMPARE(clean(QStringLiteral("page5_junk_cleaning")), CommonTools::GetSizeText(first, 2));
        shootDone(m_window.get(), QStringLiteral("page6_junk_done"));
        QVERIFY(tabsEnabled(m_window.get()));
        // The subtraction is signed, so a loss of space shows as a negative number instead of
        // wrapping to a huge one.
        QCOMPARE(shownFreeSpace() - before, qint64(first));
        QCOMPARE(freeSpace() - before, qint64(first));
        // The record keeps plain bytes in decimal, while the pages show rounded size text; this
        // comparison is therefore exact to the byte.
        QCOMPARE(record("AllCleanSize"), QString::number(first));
        QVERIFY(record("LastAllCleanDate").startsWith(QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"))));
        QCOMPARE(record("LastDevUsedSpaceSize"), QStringLiteral("0"));

        // Done leads home, which shows the record.
        oneClick()->Page(ePageJunkDone)->findChild<QPushButton*>(QStringLiteral("pushButton_done"))->click();
        QCOMPARE(current(), int(ePageHome));
        QCOMPARE(label(oneClick()->Page(ePageHome), "labelSize2"), CommonTools::GetSizeText(first, 2));
        QCOMPARE(label(oneClick()->Page(ePageHome), "labelDate2"), record("LastAllCleanDate"));

        // A new scan finds the cleaned kinds empty, the others unchanged.
        scanJunk();
        QCOMPARE(row("wStorageFiles")->GetSize(), quint64(0));
        QCOMPARE(row("wPhotoCaches")->GetSize(), quint64(0));
        QCOMPARE(row("wDownloadedTemp")->GetSize(), kDownloadTemp);
        QCOMPARE(row("wiTunesCaches")->GetSize(), kItunes);

        // A second clean adds to the record.
        tick({QStringLiteral("wiTunesCaches")});
        QCOMPARE(clean(), CommonTools::GetSizeText(kItunes, 2));
        // The done page shows this clean alone, but the record carries the sum of both.
        QCOMPARE(record("AllCleanSize"), QString::number(first + kItunes));

        // After a reconnection the sum starts again.
        KvDriverTesting::unplug(0);
        // The window has to notice the disconnection before the phone is plugged in again,
        // otherwise the two events could pass as one unbroken connection.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 20000);
        KvDriverTesting::plug(0);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 20000);
        scanJunk();
        tick({QStringLiteral("wDownloadedTemp")});
        QCOMPARE(clean(), CommonTools::GetSizeText(kDownloadTemp, 2));
        // Had the old sum survived, the record would be first + kItunes + kDownloadTemp.
        QCOMPARE(record("AllCleanSize"), QString::number(kDownloadTemp));
    }

    // The button follows the selection: off with an empty one, on again as soon as a row is
    // ticked.
    void cleanNeedsATickedRow()
    {
        openWindow(m_window, phone(data(100)));
        scanJunk();
        tick({});
        QCOMPARE(junkPage()->GetCleanAllSize(), quint64(0));
        QCOMPARE(label(junkPage(), "label_clean_size"), QStringLiteral("0.00Byte"));
        auto* cleanButton = junkPage()->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"));
        QVERIFY(!cleanButton->isEnabled());
        // Qt ignores click() on a disabled button, so the page must not change.
        cleanButton->click();
        QCOMPARE(current(), int(ePageJunkResult));
        tick({QStringLiteral("wPhotoCaches")});
        QVERIFY(cleanButton->isEnabled());
        QCOMPARE(junkPage()->GetCleanAllSize(), kPhotoCaches);
    }

    // The ticked kinds are cleaned one after the other in the page's row
    // order, whatever order they were ticked in.
    void junkKindsAreCleanedInRowOrder()
    {
        // Above 5 MiB (5242880 bytes), so this time the crash log row can be ticked and cleaned.
        const quint64 crashLogs = 6000000;
        openWindow(m_window, phone(data(crashLogs)));
        scanJunk();
        tick({QStringLiteral("wiTunesCaches"), QStringLiteral("wDownloadedTemp"), QStringLiteral("wCrashLogs")});
        // Drops the lines of the connection and the scan, leaving the clean's own runs to be
        // collected.
        KvDriverTesting::clearTrace();
        QCOMPARE(clean(), CommonTools::GetSizeText(crashLogs + kDownloadTemp + kItunes, 2));
        QStringList cleaned;
        for (const std::string& line : KvDriverTesting::trace()) {
            const QString text = QString::fromStdString(line);
            // The prefix is 15 characters long, so mid(15) leaves just the name of the kind.
            if (text.startsWith(QLatin1String("Run dev0 Clean ")))
                cleaned << text.mid(15);
        }
        QCOMPARE(cleaned, (QStringList{"crashLogs", "downloadTemp", "itunesCaches"}));
    }

    // Opened from the quick scan: what the stopped clean removed is shown,
    // counted and no longer offered; the next clean counts only its own.
    void stoppedJunkCleanCountsWhatItRemoved()
    {
        // The replace below changes nothing, and reports nothing, if the text is not found; it
        // relies on data() writing the userStorage entry with exactly this spacing.
        QByteArray slow = data(100, "{\"itemMs\": 60000}");
        slow.replace("\"userStorage\": {\"items\"", "\"userStorage\": {\"generate\": {\"count\": 60}, \"items\"");
        openWindow(m_window, phone(slow));
        clickHome("pushButton");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 30000);
        auto* quick = pageAt<OneKeyCleanResultView>(ePageQuickScanResult);
        auto* junkRow = quick->findChild<OneScanResultSubWidget*>(QStringLiteral("widgetJunkClean"));
        junkRow->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(current(), int(ePageJunkResult));
        // The fixed sum for the rest of the test: what the stopped clean removes plus what is left
        // must equal it.
        const quint64 offered = junkPage()->GetCleanAllSize();
        QCOMPARE(junkRow->getSize(), offered);
        const qint64 before = freeSpace();
        KvDriverTesting::clearTrace();
        // The clean waits after its second file of a kind until the Stop.
        KvDriverTesting::holdAfter("^OnStateChange dev0 Clean \\w+ 18 2 ");
        junkPage()->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        QCOMPARE(current(), int(ePageJunkCleaning));
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Clean ")));
        // Stop is clicked only once the trace has two such lines, which guarantees that something
        // was removed and that the figures below are not zero.
        QVERIFY(QTest::qWaitFor(
            [] {
                int removed = 0;
                for (const std::string& line : KvDriverTesting::trace())
                    removed += QString::fromStdString(line).contains(QRegularExpression(" Clean \\w+ 18 ")) ? 1 : 0;
                return removed >= 2;
            },
            20000));
        // Stop has to come while the driver is held; after release() the clean could run to its
        // end first.
        oneClick()->Page(ePageJunkCleaning)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(current(), int(ePageJunkStopped));
        KvDriverTesting::release();
        shoot(m_window.get(), QStringLiteral("page7_junk_stopped"));
        QVERIFY(tabsEnabled(m_window.get()));

        // Once the stopped run has ended, its figure is what the device lost.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Clean")}));
        // The trace tells when the driver's run ended, not when the application has dealt with it,
        // so the record is polled separately.
        QTRY_VERIFY_WITH_TIMEOUT(!record("AllCleanSize").isEmpty(), 20000);
        const qint64 removed = shownFreeSpace() - before;
        QVERIFY(removed > 0);
        QCOMPARE(freeSpace() - before, removed);
        QCOMPARE(record("AllCleanSize"), QString::number(removed));
        QCOMPARE(label(oneClick()->Page(ePageJunkStopped), "label_compression_size"),
                 CommonTools::GetSizeText(quint64(removed), 2));
        // The late end of the run updates the figure but must not move the user to another page.
        QCOMPARE(current(), int(ePageJunkStopped));

        // The pages it returns to offer only what is left.
        oneClick()->Page(ePageJunkStopped)->findChild<QPushButton*>(QStringLiteral("pushButton_done"))->click();
        QCOMPARE(current(), int(ePageQuickScanResult));
        // The cast is sound because removed was checked to be above zero.
        QCOMPARE(junkRow->getSize(), offered - quint64(removed));
        QCOMPARE(label(quick, "labelFreeSize_2"), CommonTools::GetSizeText(quint64(removed), 2));
        QCOMPARE(junkPage()->GetCleanAllSize(), offered - quint64(removed));
        oneClick()->SwitchPage(ePageHome);
        QCOMPARE(label(oneClick()->Page(ePageHome), "labelSize2"), CommonTools::GetSizeText(quint64(removed), 2));

        // The next clean shows and counts only its own bytes.
        scanJunk();
        const quint64 left = junkPage()->GetCleanAllSize();
        QCOMPARE(left, offered - quint64(removed));
        QCOMPARE(clean(), CommonTools::GetSizeText(left, 2));
        // Without a reconnection in between the record keeps adding up: removed + left is the
        // amount first offered.
        QCOMPARE(record("AllCleanSize"), QString::number(quint64(removed) + left));
    }

};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after the full definition.
TIDRA_TEST_MAIN(TestOneClickCleans)
#include "tst_oneclickcleans.moc"
