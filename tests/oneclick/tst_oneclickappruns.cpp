// App removal runs that do not go as asked, through the real main window
// against the simulated driver: a removal the device refuses, Cancel, and a
// device that leaves mid-run.

#include "AppManagerView.h"
#include "AppStartup.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CommonTools.h"
#include "Delays.h"
#include "ImageCompressionFinshed.h"
#include "KVStyleTableWidget.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickTestTools.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "OneScanResultSubWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QMovie>

using namespace OneClickTest;

namespace {
struct App
{
    const char* id;
    const char* name;
    qint64 appSize;
    qint64 dataSize;
};

const App kApps[] = {{"com.a.maps", "Maps", 1000000, 200000},     {"com.b.notes", "Notes", 2000000, 300000},
                     {"com.c.chess", "Chess", 3000000, 400000},   {"com.d.radio", "Radio", 4000000, 500000},
                     {"com.e.paint", "Paint", 5000000, 600000}};

qint64 total(int index)
{
    return kApps[index].appSize + kApps[index].dataSize;
}

QByteArray appsData(const QByteArray& oneClick = "{\"itemMs\": 20000}")
{
    QByteArray items;
    for (const App& app : kApps) {
        if (!items.isEmpty())
            items += ", ";
        items += "{\"id\": \"" + QByteArray(app.id) + "\", \"name\": \"" + QByteArray(app.name)
                 + "\", \"version\": \"1.0\", \"appSize\": " + QByteArray::number(app.appSize)
                 + ", \"dataSize\": " + QByteArray::number(app.dataSize) + "}";
    }
    return "{\"apps\": {\"items\": [" + items + "]}, \"oneClick\": " + oneClick + "}";
}

qint64 freeSpace()
{
    CController::GetInstance()->GetIOSDeviceDetailInfo();
    return CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace;
}
} // namespace

class TestOneClickAppRuns : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;

    KVOneKeyClearModel* oneClick() { return model(m_window.get()); }
    int current() { return page(m_window.get()); }
    AppManagerView* apps() { return qobject_cast<AppManagerView*>(oneClick()->Page(ePageAppList)); }
    KVStyleTableWidget* table() { return apps()->findChild<KVStyleTableWidget*>(QStringLiteral("tableWidget")); }
    QCheckBox* headerBox() { return table()->findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly); }
    QPushButton* removeButton() { return apps()->findChild<QPushButton*>(QStringLiteral("pushButton_uninstall")); }
    QPushButton* backButton() { return apps()->findChild<QPushButton*>(QStringLiteral("pushButton_back")); }
    QStringList names()
    {
        QStringList shown;
        for (const AppResultInfo& app : CGlobalData::GetInstance()->m_obScanResultset.obLApps)
            shown << app.strAppName;
        return shown;
    }
    // Ticks row's box as a click does.
    void tickRow(int row)
    {
        auto* box = table()->cellWidget(row, 0)->findChild<QCheckBox*>();
        QVERIFY(box);
        box->click();
    }
    void scanApps()
    {
        oneClick()->SwitchPage(ePageHome);
        oneClick()->Page(ePageHome)->findChild<QPushButton*>(QStringLiteral("pushButton_Apps"))->click();
        QCOMPARE(current(), int(ePageAppScan));
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppList), 20000);
    }
    // Removes rows first and second; the page stays on the list until the run ends.
    void removeTwo(int first, int second)
    {
        QVERIFY(!removeButton()->isEnabled());
        tickRow(first);
        tickRow(second);
        QCOMPARE(headerBox()->checkState(), Qt::PartiallyChecked);
        QVERIFY(removeButton()->isEnabled());
        SeenMessageBox seen;
        answerMessageBox(1, &seen);
        removeButton()->click();
        QCOMPARE(seen.text, QStringLiteral("Remove the selected apps?"));
        QCOMPARE(seen.buttons, 3);
        QCOMPARE(current(), int(ePageAppList));
        QVERIFY(apps()->IsRunning());
        QVERIFY(!backButton()->isEnabled());
        QVERIFY(!removeButton()->isEnabled());
        QVERIFY(!headerBox()->isEnabled());
        QVERIFY(!tabsEnabled(m_window.get()));
        auto* spinner = qobject_cast<QLabel*>(table()->cellWidget(first, 4));
        QVERIFY(spinner && spinner->movie());
        shoot(m_window.get(), QStringLiteral("page30_apps_running"));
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
    }
    void cleanup()
    {
        playProfile(QByteArray());
        QTest::qWait(50);
        m_window.reset();
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }

    void removalTheDeviceRefusesIsNotCounted()
    {
        openWindow(m_window, phone(appsData("{\"itemMs\": 20000, \"removalFailures\": {\"com.b.notes\": -5}}")));
        scanApps();
        const qint64 before = freeSpace();
        removeTwo(1, 2);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        QCOMPARE(oneClick()->Page(ePageAppRemoved)->findChild<QLabel*>(QStringLiteral("label_compression_size"))->text(),
                 CommonTools::GetSizeText(quint64(total(2)), 2));
        QCOMPARE(freeSpace() - before, total(2));
        oneClick()->Page(ePageAppRemoved)->findChild<QPushButton*>(QStringLiteral("pushButton_continue"))->click();
        QCOMPARE(table()->rowCount(), 4);
        scanApps();
        QCOMPARE(names(), (QStringList{"Maps", "Notes", "Radio", "Paint"}));
    }

    void cancelPostsNothing()
    {
        openWindow(m_window, phone(appsData()));
        scanApps();
        tickRow(0);
        answerMessageBox(2);
        KvDriverTesting::clearTrace();
        removeButton()->click();
        QVERIFY(!apps()->IsRunning());
        QVERIFY(removeButton()->isEnabled());
        QTest::qWait(100);
        for (const std::string& line : KvDriverTesting::trace())
            QVERIFY2(line.find("UninstallApp") == std::string::npos, line.c_str());
        QCOMPARE(names().size(), 5);
    }

    void deviceLeavingMidRunAndALaterRun()
    {
        openWindow(m_window, phone(appsData("{\"itemMs\": 60000}")));
        scanApps();
        removeTwo(0, 1);
        KvDriverTesting::unplug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), 5, 20000);
        QCOMPARE(current(), int(ePageHome));
        QTest::qWait(300);
        QVERIFY(current() != ePageAppRemoved);
        KvDriverTesting::plug(0);
        QTRY_VERIFY_WITH_TIMEOUT(tabsEnabled(m_window.get()), 20000);
        scanApps();
        QVERIFY(!apps()->IsRunning());
        QVERIFY(backButton()->isEnabled());
        const int rows = table()->rowCount();
        QVERIFY(rows > 0);
        tickRow(rows - 1);
        answerMessageBox(1);
        removeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        QVERIFY(tabsEnabled(m_window.get()));
    }
};

TIDRA_TEST_MAIN(TestOneClickAppRuns)
#include "tst_oneclickappruns.moc"
