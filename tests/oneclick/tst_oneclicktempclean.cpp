// 1-Click Free Up Space temporary-file clean through the real main window
// against the simulated driver: the real gain, nothing freed, Stop, and a
// device that leaves while the clean settles.

#include "AppPaths.h"
#include "AppStartup.h"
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
#include "TaskWidget.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QSettings>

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
        clickHome("pushButton_Temporary");
        QCOMPARE(current(), int(ePageTempCleaning));
        QVERIFY(!g_bIsOneKeyScan);
        QVERIFY(!tabsEnabled(m_window.get()));
        shoot(m_window.get(), QStringLiteral("page8_temp_cleaning"));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageTempDone), 20000);
        shoot(m_window.get(), QStringLiteral("page9_temp_done"));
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

    void temporaryFileCleanStopped()
    {
        QByteArray slow = data(100, "{\"itemMs\": 60000}");
        slow.replace("\"tempFiles\": {\"items\"", "\"tempFiles\": {\"generate\": {\"count\": 60}, \"items\"");
        openWindow(m_window, phone(slow));
        clickHome("pushButton_Temporary");
        QCOMPARE(current(), int(ePageTempCleaning));
        answerMessageBox(1);
        oneClick()->Page(ePageTempCleaning)->findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
        QCOMPARE(current(), int(ePageTempStopped));
        shoot(m_window.get(), QStringLiteral("page10_temp_stopped"));
        QVERIFY(tabsEnabled(m_window.get()));
        QTest::qWait(800);
        QCOMPARE(current(), int(ePageTempStopped));
        QCOMPARE(record("AllCleanSize"), QString());
    }

    void deviceLeavingDuringTheSettlingWaitShowsNoResult()
    {
        openWindow(m_window, phone(data(100)));
        clickHome("pushButton_Temporary");
        // The clean itself is quick; the settling wait follows.
        QTest::qWait(100);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 20000);
        // An unexpected message box would fail the test here.
        QTest::qWait(Delays::scaled(Delays::CacheCleanSettle) + 300);
        QVERIFY(current() != ePageTempDone);
        QCOMPARE(record("AllCleanSize"), QString());
    }
};

TIDRA_TEST_MAIN(TestOneClickTempClean)
#include "tst_oneclicktempclean.moc"
