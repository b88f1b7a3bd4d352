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

namespace {
const char* const kDeviceKey = "cleanphone0001";

qint64 freeSpace()
{
    CController::GetInstance()->GetIOSDeviceDetailInfo();
    return CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace;
}

QString record(const char* key)
{
    QSettings settings(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"), QSettings::IniFormat);
    return settings.value(QLatin1String(kDeviceKey) + QLatin1Char('/') + QLatin1String(key)).toString();
}
} // namespace

class TestOneClickTempClean : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;

    KVOneKeyClearModel* oneClick() { return model(m_window.get()); }
    int current() { return page(m_window.get()); }
    template <typename Page>
    Page* pageAt(int index)
    {
        return qobject_cast<Page*>(oneClick()->Page(index));
    }
    JunkCleanScanResultView* junkPage() { return pageAt<JunkCleanScanResultView>(ePageJunkResult); }
    TaskWidget* row(const char* name) { return junkPage()->findChild<TaskWidget*>(QLatin1String(name)); }
    QString label(QWidget* page, const char* name) { return page->findChild<QLabel*>(QLatin1String(name))->text(); }
    void clickHome(const char* button)
    {
        pageAt<OneKeyCleanView>(ePageHome)->findChild<QPushButton*>(QLatin1String(button))->click();
    }
    void scanJunk()
    {
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Junk");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageJunkResult), 20000);
    }
    // Ticks exactly the named rows (the others unticked).
    void tick(const QStringList& rows)
    {
        for (TaskWidget* widget : junkPage()->findChildren<TaskWidget*>()) {
            auto* box = widget->findChild<QCheckBox*>();
            if (box->isEnabled())
                box->setChecked(rows.contains(widget->objectName()));
        }
    }
    // Clean with the ticked rows; the figure the end page shows.
    QString clean()
    {
        junkPage()->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        if (current() != ePageJunkCleaning)
            return QString();
        shoot(m_window.get(), QStringLiteral("page5_junk_cleaning"));
        if (!QTest::qWaitFor([this] { return current() == ePageJunkDone; }, 20000))
            return QString();
        return label(oneClick()->Page(ePageJunkDone), "label_compression_size");
    }

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
    }
    void init()
    {
        ModalGate::clearAnswers();
        Delays::setScale(0.01);
        g_bIsOneKeyScan = false;
        QFile::remove(AppPaths::executableDir() + QStringLiteral("/CleanSizeConfig.ini"));
    }
    void cleanup()
    {
        playProfile(QByteArray());
        QTest::qWait(50);
        m_window.reset();
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }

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
