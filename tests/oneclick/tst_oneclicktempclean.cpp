// 1-Click Free Up Space temporary-file clean through the real main window
// against the simulated driver: the real gain, nothing freed, less room than
// before, Stop, the estimate read again from the device, and a device that
// leaves while the clean settles.

#include "DriverTrace.h"
#include "AppPaths.h"
#include "AppStartup.h"
#include "CacheCleanProcessView.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "Delays.h"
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
#include "ProgressHeaderProbe.h"
#include "TaskWidget.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <limits>

using namespace OneClickTest;
using namespace OneClickData;

class TestOneClickTempClean : public OneClickCleanTest
{
    Q_OBJECT

private slots:
    void temporaryFileCleanShowsTheRealGain()
    {
        openWindow(m_window, phone(data(100)));
        const qint64 before = freeSpace();
        // The cleaning page is pictured while the driver waits after a file.
        KvDriverTesting::holdAfter("^OnStateChange dev0 Clean tempFiles 18 ");
        clickHome("pushButton_Temporary");
        QCOMPARE(current(), int(ePageTempCleaning));
        QVERIFY(!g_bIsOneKeyScan);
        QVERIFY(!tabsEnabled(m_window.get()));
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Clean tempFiles 18 ")));
        QCOMPARE(current(), int(ePageTempCleaning));
        shoot(m_window.get(), QStringLiteral("page8_temp_cleaning"));
        KvDriverTesting::release();
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageTempDone), 20000);
        shootDone(m_window.get(), QStringLiteral("page9_temp_done"));
        QVERIFY(tabsEnabled(m_window.get()));
        const qint64 gain = freeSpace() - before;
        QCOMPARE(gain, qint64(500000));
        QCOMPARE(label(oneClick()->Page(ePageTempDone), "label_compression_size"), CommonTools::GetSizeText(500000, 2));
        QCOMPARE(label(oneClick()->Page(ePageTempDone), "label_row1"),
                 QStringLiteral("Congratulations! Cleanup completed."));
        QCOMPARE(record("AllCleanSize"), QString::number(gain));
        const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
        QCOMPARE(record("LastDevUsedSpaceSize"), QString::number(device.llTotalSpace - device.llFreeSpace));

        // Nothing left to clean now.
        oneClick()->SwitchPage(ePageHome);
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        clickHome("pushButton_Temporary");
        QCOMPARE(seen.text, QStringLiteral("Scan completed! No need for further cleaning."));
        QCOMPARE(current(), int(ePageHome));
    }

    // The scan, junk clean, temporary-file clean and photo export pages show
    // their headers the same way.
    void progressPagesShareOneHeader()
    {
        openWindow(m_window, phone(data(100)));
        ProgressHeaderProbe headers(oneClick()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly));
        scanJunk();
        tick({QStringLiteral("wDownloadedTemp")});
        QVERIFY(!clean().isEmpty());
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Temporary");
        QCOMPARE(current(), int(ePageTempCleaning));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageTempDone), 20000);
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Photos");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePagePhotoResult), 20000);
        oneClick()->Page(ePagePhotoResult)->findChild<QPushButton*>(QStringLiteral("pushButton_export"))->click();
        QCOMPARE(current(), int(ePagePhotoBrowse));
        QTemporaryDir folder;
        ModalGate::enqueueDirectory(folder.path());
        oneClick()->Page(ePagePhotoBrowse)->findChild<QPushButton*>(QStringLiteral("pushButton_exportOnly"))->click();
        QCOMPARE(current(), int(ePagePhotoExporting));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePagePhotoExported), 20000);
        QCOMPARE(headers.pages(), (QStringList{"KVStyleScanProcessView", "TaskExecuteView", "CacheCleanProcessView",
                                               "KVStyleScanProcessView", "LargeFilesProcessView"}));
        QVERIFY2(headers.faults().isEmpty(), qPrintable(headers.faults().join(QLatin1Char('\n'))));
    }

    void temporaryFileCleanThatFreesNothingCountsNothing()
    {
        QByteArray none = data(100);
        none.replace("\"tempFiles\": {\"items\": [" + file("/tmp/t1", 500000) + "]}, ", "");
        QVERIFY(!none.contains("tempFiles"));
        openWindow(m_window, phone(none));
        clickHome("pushButton_Temporary");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageTempDone), 20000);
        QCOMPARE(label(oneClick()->Page(ePageTempDone), "label_compression_size"), QStringLiteral("0.00Byte"));
        QCOMPARE(record("AllCleanSize"), QStringLiteral("0"));
    }

    // A clean after which the device has less room: by a whole MiB or more
    // the clean failed and nothing is counted; within the same MiB it freed
    // nothing.
    void temporaryFileCleanThatLeavesLessRoom_data()
    {
        QTest::addColumn<qint64>("taken");
        QTest::addColumn<bool>("failed");
        QTest::newRow("2.5 MiB less") << qint64(500000 + 2621440) << true;
        QTest::newRow("100000 bytes less") << qint64(600000) << false;
    }
    void temporaryFileCleanThatLeavesLessRoom()
    {
        QFETCH(qint64, taken);
        QFETCH(bool, failed);
        const QByteArray oneClickKeys = "{\"itemMs\": 0, \"cleanTakes\": {\"tempFiles\": " + QByteArray::number(taken) + "}}";
        openWindow(m_window, phone(data(100, oneClickKeys)));
        const qint64 before = freeSpace();
        const qint64 after = before + 500000 - taken;
        QCOMPARE((before >> 20) > (after >> 20), failed);
        SeenMessageBox seen;
        if (failed)
            answerMessageBox(4, &seen);
        clickHome("pushButton_Temporary");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageTempDone), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 20000);
        QCOMPARE(freeSpace(), after);
        QWidget* done = oneClick()->Page(ePageTempDone);
        QCOMPARE(label(done, "label_compression_size"), QStringLiteral("0.00Byte"));
        if (failed) {
            shoot(m_window.get(), QStringLiteral("page9_temp_failed"));
            QCOMPARE(seen.text, QStringLiteral("Cleaning failed for some unknown errors. Please try it again."));
            QCOMPARE(label(done, "label_row1"), QStringLiteral("Cleanup stopped!"));
            QCOMPARE(record("AllCleanSize"), QString());
            QCOMPARE(record("LastDevUsedSpaceSize"), QString());
        } else {
            QCOMPARE(label(done, "label_row1"), QStringLiteral("Congratulations! Cleanup completed."));
            QCOMPARE(record("AllCleanSize"), QStringLiteral("0"));
        }
    }

    // The estimate counts down from free GiB + 5 and, from 5 minutes on, is
    // raised again to what the device's free space now gives.
    void estimateIsReadAgainFromTheDevice_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QList<quint64>>("minutes");   // after each minute
        const qint64 gib = 1073741824LL;
        QTest::newRow("10 GiB free") << 10 * gib << QList<quint64>{14, 13, 12, 11, 10, 9, 8, 7, 6, 11, 10};
        QTest::newRow("3.5 GiB free") << 7 * gib / 2 << QList<quint64>{7, 6, 5, 4, 4};
    }
    void estimateIsReadAgainFromTheDevice()
    {
        QFETCH(qint64, free);
        QFETCH(QList<quint64>, minutes);
        QByteArray device = phone(data(100));
        device.replace("\"usedBytes\": 16000000000", "\"usedBytes\": " + QByteArray::number(56000000000LL - free));
        openWindow(m_window, device);
        QCOMPARE(freeSpace(), free);
        auto* page = pageAt<CacheCleanProcessView>(ePageTempCleaning);
        page->ResetTimer();
        page->StopTimer();
        QCOMPARE(page->CleanTime(), quint64(free / 1073741824LL + 5));
        QList<quint64> shown;
        for (int i = 0; i < minutes.size(); ++i) {
            page->SlotTimerOut();
            shown << page->CleanTime();
        }
        QCOMPARE(shown, minutes);
        QCOMPARE(label(page, "lbTime"), QStringLiteral("About %1 Minute(s)").arg(minutes.last()));
    }

    void temporaryFileCleanStopped()
    {
        QByteArray slow = data(100, "{\"itemMs\": 60000}");
        slow.replace("\"tempFiles\": {\"items\"", "\"tempFiles\": {\"generate\": {\"count\": 60}, \"items\"");
        openWindow(m_window, phone(slow));
        KvDriverTesting::clearTrace();
        // The clean waits after its first file until the Stop.
        KvDriverTesting::holdAfter("^OnStateChange dev0 Clean tempFiles 18 ");
        clickHome("pushButton_Temporary");
        QCOMPARE(current(), int(ePageTempCleaning));
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Clean tempFiles 18 ")));
        answerMessageBox(1);
        oneClick()->Page(ePageTempCleaning)->findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
        QCOMPARE(current(), int(ePageTempStopped));
        KvDriverTesting::release();
        shoot(m_window.get(), QStringLiteral("page10_temp_stopped"));
        QVERIFY(tabsEnabled(m_window.get()));
        // The clean-up under way sends its end report; the page stays.
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Clean")}, DriverTrace::hangTimeout(60 * 60000)));
        QCOMPARE(current(), int(ePageTempStopped));
        QCOMPARE(record("AllCleanSize"), QString());
    }

    // A clean in which a kind fails ends on a page that says it failed
    // (nobody pressed Stop), with what was removed; a later junk clean that
    // is stopped says so again.
    void cleanInWhichAKindFailsSaysSo_data()
    {
        QTest::addColumn<bool>("junk");
        QTest::addColumn<int>("code");
        QTest::newRow("junk clean, photo caches fail") << true << -7;
        QTest::newRow("temporary-file clean fails") << false << -9;
    }
    void cleanInWhichAKindFailsSaysSo()
    {
        QFETCH(bool, junk);
        QFETCH(int, code);
        QByteArray failing = data(100, "{\"itemMs\": 5000}");
        const QByteArray kind = junk ? "photoCaches" : "tempFiles";
        failing.replace("\"" + kind + "\": {\"items\"",
                        "\"" + kind + "\": {\"eraseFailure\": " + QByteArray::number(code) + ", \"items\"");
        failing.replace("\"userStorage\": {\"items\"", "\"userStorage\": {\"generate\": {\"count\": 60}, \"items\"");
        openWindow(m_window, phone(failing));
        const qint64 before = freeSpace();
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        const int end = junk ? ePageJunkStopped : ePageTempStopped;
        if (junk) {
            scanJunk();
            tick({QStringLiteral("wPhotoCaches"), QStringLiteral("wDownloadedTemp")});
            junkPage()->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        } else {
            clickHome("pushButton_Temporary");
        }
        QTRY_COMPARE_WITH_TIMEOUT(current(), end, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 20000);
        QVERIFY2(seen.text.endsWith(QStringLiteral("(Error code: %1)").arg(code)), qPrintable(seen.text));
        QWidget* page = oneClick()->Page(end);
        QCOMPARE(label(page, "label_row1"), QStringLiteral("Cleanup failed!"));
        const qint64 removed = freeSpace() - before;
        QCOMPARE(removed, qint64(junk ? kDownloadTemp : 0));
        QCOMPARE(label(page, "label_compression_size"), CommonTools::GetSizeText(quint64(removed), 2));
        QVERIFY(tabsEnabled(m_window.get()));

        if (!junk)
            return;
        // The next clean, stopped by the user, reads as stopped.
        page->findChild<QPushButton*>(QStringLiteral("pushButton_done"))->click();
        scanJunk();
        tick({QStringLiteral("wStorageFiles")});
        junkPage()->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        QCOMPARE(current(), int(ePageJunkCleaning));
        oneClick()->Page(ePageJunkCleaning)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(current(), end);
        QCOMPARE(label(page, "label_row1"), QStringLiteral("Cleanup stopped!"));
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Clean")}, DriverTrace::hangTimeout(60 * 60000)));
    }

private:
    // The settling wait of a temporary-file clean whose end has just reached
    // the window, held: it runs on until the test lets it end
    // (endSettlingWait), however slow the machine.
    QTimer* holdSettlingWait()
    {
        // Long enough for the end report's delivery to reach the hold (12 s).
        Delays::setScale(0.2);
        KvDriverTesting::clearTrace();
        clickHome("pushButton_Temporary");
        // The clean itself is quick; its end report starts the settling wait.
        if (!DriverTrace::waitForRunsToEnd({QStringLiteral("Clean")}))
            return nullptr;
        // The window starts the wait once it has taken the end report in.
        auto* settle = oneClick()->findChild<QTimer*>(QStringLiteral("m_pTempSettleTimer"));
        if (!settle || !QTest::qWaitFor([settle] { return settle->isActive(); }, 30000))
            return nullptr;
        settle->start(std::numeric_limits<int>::max());
        return settle;
    }

    // Lets the held wait end now, if it still runs, and returns once its
    // end has been handled.
    static bool endSettlingWait(QTimer* settle)
    {
        if (settle->isActive())
            settle->start(0);
        return QTest::qWaitFor([settle] { return !settle->isActive(); }, 30000);
    }

private slots:
    // Stop while the ended clean waits for the device to settle: the stopped
    // page stays, and the wait ends with it, so a scan started next reaches
    // its result and stays there.
    void stopDuringTheSettlingWaitEndsIt()
    {
        openWindow(m_window, phone(data(100)));
        QTimer* settle = holdSettlingWait();
        QVERIFY(settle);
        QCOMPARE(current(), int(ePageTempCleaning));
        QList<int> pages;
        QObject watch;
        connect(oneClick()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly),
                &QStackedWidget::currentChanged, &watch, [&pages](int index) { pages << index; });
        answerMessageBox(1);
        oneClick()->Page(ePageTempCleaning)->findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
        QCOMPARE(current(), int(ePageTempStopped));
        QVERIFY(tabsEnabled(m_window.get()));

        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Junk");
        QVERIFY(DriverTrace::waitForRunsToEnd({QStringLiteral("Scan")}));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageJunkResult), 30000);
        QVERIFY(endSettlingWait(settle));
        QCOMPARE(current(), int(ePageJunkResult));
        QCOMPARE(pages, (QList<int>{ePageTempStopped, ePageHome, ePageJunkScan, ePageJunkResult}));
    }

    void deviceLeavingDuringTheSettlingWaitShowsNoResult()
    {
        openWindow(m_window, phone(data(100)));
        QTimer* settle = holdSettlingWait();
        QVERIFY(settle);
        QCOMPARE(current(), int(ePageTempCleaning));
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 20000);
        // An unexpected message box would fail the test here.
        QVERIFY(endSettlingWait(settle));
        QVERIFY(current() != ePageTempDone);
        QCOMPARE(record("AllCleanSize"), QString());
    }
};

TIDRA_TEST_MAIN(TestOneClickTempClean)
#include "tst_oneclicktempclean.moc"
