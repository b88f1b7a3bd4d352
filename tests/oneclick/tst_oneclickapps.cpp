// App removal of 1-Click Free Up Space through the real main window against
// the simulated driver: from the app scan and from the quick-scan result.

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

class TestOneClickApps : public QObject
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

    void removedAppsLeaveTheDevice()
    {
        openWindow(m_window, phone(appsData()));
        scanApps();
        QCOMPARE(table()->rowCount(), 5);
        QCOMPARE(names(), (QStringList{"Maps", "Notes", "Chess", "Radio", "Paint"}));
        QCOMPARE(table()->item(2, 3)->text(), CommonTools::GetSizeText(quint64(total(2)), 2));
        QCOMPARE(table()->item(2, 2)->text(), QStringLiteral("1.0"));
        const qint64 before = freeSpace();
        tickRow(1);
        shoot(m_window.get(), QStringLiteral("page30_apps_ticked"));
        tickRow(1);
        QCOMPARE(headerBox()->checkState(), Qt::Unchecked);
        removeTwo(1, 3);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        shoot(m_window.get(), QStringLiteral("page31_apps_removed"));
        QVERIFY(tabsEnabled(m_window.get()));
        const quint64 removed = quint64(total(1) + total(3));
        QCOMPARE(oneClick()->Page(ePageAppRemoved)->findChild<QLabel*>(QStringLiteral("label_compression_size"))->text(),
                 CommonTools::GetSizeText(removed, 2));
        QCOMPARE(freeSpace() - before, qint64(removed));

        // Continue: the list without them.
        oneClick()->Page(ePageAppRemoved)->findChild<QPushButton*>(QStringLiteral("pushButton_continue"))->click();
        QCOMPARE(current(), int(ePageAppList));
        QCOMPARE(table()->rowCount(), 3);
        QVERIFY(backButton()->isEnabled());
        scanApps();
        QCOMPARE(names(), (QStringList{"Maps", "Chess", "Paint"}));
    }

    void removalFromTheQuickScanResult()
    {
        openWindow(m_window, phone(appsData("{\"itemMs\": 0}")));
        oneClick()->Page(ePageHome)->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageQuickScanResult), 20000);
        auto* result = oneClick()->Page(ePageQuickScanResult);
        result->findChild<OneScanResultSubWidget*>(QStringLiteral("widgetAppManager"))
            ->findChild<QPushButton*>(QStringLiteral("pushButton"))
            ->click();
        QCOMPARE(current(), int(ePageAppList));
        QVERIFY(g_bIsOneKeyScan);
        removeTwo(0, 4);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        const quint64 removed = quint64(total(0) + total(4));
        QCOMPARE(result->findChild<QLabel*>(QStringLiteral("labelFreeSize_2"))->text(),
                 CommonTools::GetSizeText(removed, 2));
        oneClick()->Page(ePageAppRemoved)->findChild<QPushButton*>(QStringLiteral("pushButton_continue"))->click();
        // Back returns to the result without a question.
        backButton()->click();
        QCOMPARE(current(), int(ePageQuickScanResult));
        QVERIFY(!g_bIsOneKeyScan);
    }

};

TIDRA_TEST_MAIN(TestOneClickApps)
#include "tst_oneclickapps.moc"
