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
#include "OneClickAppTest.h"
#include "OneClickTestTools.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyClearPageIndex.h"
#include "OneScanResultSubWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QMovie>

using namespace OneClickApps;
using namespace OneClickTest;

// Each test opens the window on a simulated phone, removes two apps by row and compares what the
// pages show with what the driver reports. Rows are counted from 0 in the order the scan lists the
// apps.
class TestOneClickApps : public OneClickAppTest
{
    Q_OBJECT

private slots:
    void removedAppsLeaveTheDevice()
    {
        openWindow(m_window, phone(appsData()));
        scanApps();
        QCOMPARE(table()->rowCount(), 5);
        QCOMPARE(names(), (QStringList{"Maps", "Notes", "Chess", "Radio", "Paint"}));
        // Column 3 holds the size as text and column 2 the version. Row 2 is Chess, the third app
        // listed.
        QCOMPARE(table()->item(2, 3)->text(), CommonTools::GetSizeText(quint64(total(2)), 2));
        QCOMPARE(table()->item(2, 2)->text(), QStringLiteral("1.0"));
        // Read before the removal, so that the later difference is the space gained by this run
        // alone.
        const qint64 before = freeSpace();
        // Row 1 is ticked for the picture and then unticked. The header box must be back at
        // Unchecked, so that removeTwo() starts from a list without ticks.
        tickRow(1);
        shoot(m_window.get(), QStringLiteral("page30_apps_ticked"));
        tickRow(1);
        QCOMPARE(headerBox()->checkState(), Qt::Unchecked);
        removeTwo(1, 3);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        shootDone(m_window.get(), QStringLiteral("page31_apps_removed"));
        QVERIFY(tabsEnabled(m_window.get()));
        const quint64 removed = quint64(total(1) + total(3));
        QCOMPARE(oneClick()->Page(ePageAppRemoved)->findChild<QLabel*>(QStringLiteral("label_compression_size"))->text(),
                 CommonTools::GetSizeText(removed, 2));
        // The end page's figure and the device's own free space must tell the same amount, here
        // the sizes of Notes and Radio together.
        QCOMPARE(freeSpace() - before, qint64(removed));

        // Continue: the list without them.
        oneClick()->Page(ePageAppRemoved)->findChild<QPushButton*>(QStringLiteral("pushButton_continue"))->click();
        QCOMPARE(current(), int(ePageAppList));
        QCOMPARE(table()->rowCount(), 3);
        QVERIFY(backButton()->isEnabled());
        // The shortened list above could come from the page alone. A fresh scan asks the device
        // again and shows that the apps are really gone from it.
        scanApps();
        QCOMPARE(names(), (QStringList{"Maps", "Chess", "Paint"}));
    }

    // Reaches the app list by way of the quick scan. The result page must then take over the freed
    // size, and Back must return to it and not to the home page.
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
        // The flag records that the list was opened from the quick-scan result. Back uses it to
        // choose its target and clears it, as checked at the end.
        QVERIFY(g_bIsOneKeyScan);
        removeTwo(0, 4);
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageAppRemoved), 20000);
        const quint64 removed = quint64(total(0) + total(4));
        // The result page is updated by the removal itself, while the end page is still in front.
        // Rows 0 and 4 are Maps and Paint.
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
