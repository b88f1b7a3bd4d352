/*
 * Builds the JSON for a phone with five apps and drives the window from the home page through a
 * scan into a removal. The expected sizes from total() and the device data from appsData() both
 * come from kApps, so they stay in step when the table changes. Call scanApps() before
 * removeTwo(), which works on the rows of the list page. removeTwo() returns without waiting for
 * the run to end, so the caller has to wait for the closing page itself.
 */
#pragma once

// App removal flow tests: five apps on a phone, the app page and the steps
// of a removal.

#include "AppManagerView.h"
#include "KVStyleTableWidget.h"
#include "MessageBoxScript.h"
#include "OneClickFlowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QMovie>

namespace OneClickApps
{
struct App
{
    const char* id;
    const char* name;
    qint64 appSize;
    qint64 dataSize;
};

inline const App kApps[] = {{"com.a.maps", "Maps", 1000000, 200000},     {"com.b.notes", "Notes", 2000000, 300000},
                     {"com.c.chess", "Chess", 3000000, 400000},   {"com.d.radio", "Radio", 4000000, 500000},
                     {"com.e.paint", "Paint", 5000000, 600000}};

// Index must be 0 to 4; total(0) is 1000000 + 200000 = 1200000.
inline qint64 total(int index)
{
    return kApps[index].appSize + kApps[index].dataSize;
}

// The oneClick text is inserted unquoted, so it must be a complete JSON value.
inline QByteArray appsData(const QByteArray& oneClick = "{\"itemMs\": 20000}")
{
    QByteArray items;
    for (const App& app : kApps) {
        // The separator goes before each item but the first, because JSON allows no trailing
        // comma.
        if (!items.isEmpty())
            items += ", ";
        items += "{\"id\": \"" + QByteArray(app.id) + "\", \"name\": \"" + QByteArray(app.name)
                 + "\", \"version\": \"1.0\", \"appSize\": " + QByteArray::number(app.appSize)
                 + ", \"dataSize\": " + QByteArray::number(app.dataSize) + "}";
    }
    return "{\"apps\": {\"items\": [" + items + "]}, \"oneClick\": " + oneClick + "}";
}
} // namespace OneClickApps

class OneClickAppTest : public OneClickFlowTest
{
    Q_OBJECT

protected:
    AppManagerView* apps() { return pageAt<AppManagerView>(ePageAppList); }
    KVStyleTableWidget* table() { return apps()->findChild<KVStyleTableWidget*>(QStringLiteral("tableWidget")); }
    // The row boxes sit deeper, inside cell widgets, so a recursive search could return one of
    // them instead.
    QCheckBox* headerBox() { return table()->findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly); }
    QPushButton* removeButton() { return apps()->findChild<QPushButton*>(QStringLiteral("pushButton_uninstall")); }
    QPushButton* backButton() { return apps()->findChild<QPushButton*>(QStringLiteral("pushButton_back")); }
    // Reads the global scan results rather than the table's cells.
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
        // A click toggles, so ticking the same row twice would clear it; removeTwo() needs two
        // different rows.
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
        // Queued before the click, since the box is expected to have been answered by the time
        // click() returns.
        answerMessageBox(1, &seen);
        // The running list is pictured while the driver waits after the
        // first removal.
        KvDriverTesting::holdAfter("^OnStateChange dev0 UninstallApp ");
        removeButton()->click();
        QCOMPARE(seen.text, QStringLiteral("Remove the selected apps?"));
        QCOMPARE(seen.buttons, 3);
        QCOMPARE(current(), int(ePageAppList));
        QVERIFY(apps()->IsRunning());
        QVERIFY(!backButton()->isEnabled());
        QVERIFY(!removeButton()->isEnabled());
        QVERIFY(!headerBox()->isEnabled());
        QVERIFY(!OneClickTest::tabsEnabled(m_window.get()));
        auto* spinner = qobject_cast<QLabel*>(table()->cellWidget(first, 4));
        QVERIFY(spinner && spinner->movie());
        // Once the driver is held the run cannot finish, which keeps the picture repeatable.
        QVERIFY(DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 UninstallApp ")));
        QVERIFY(apps()->IsRunning());
        OneClickTest::shoot(m_window.get(), QStringLiteral("page30_apps_running"));
        KvDriverTesting::release();
    }
};
