// The app list page and its cells on their own: the header box, the ticks,
// the Remove button, rows found by app id, icon paths, and the cells.

#include "AppManagerSubWidget.h"
#include "AppManagerView.h"
#include "AppStartup.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "KVStyleTableWidget.h"
#include "KVTableSubWidget.h"
#include "ModalGate.h"
#include "OneKeyClearPageIndex.h"
#include "ProgramGlobals.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// The tests look rows up by the id, so they can pass a made-up name and size with a known id.
// bIsChecked is not set here.
AppResultInfo app(const QString& id, const QString& name, qint64 size)
{
    AppResultInfo info;
    info.strAppId = id;
    info.strAppName = name;
    info.strVersion = QStringLiteral("2.0");
    info.llTotalSize = size;
    return info;
}
} // namespace

// Drives AppManagerView and its cells without a main window or a device. The page works on the app
// list in the CGlobalData singleton, which outlives a test function, so init() resets the
// program's globals before each one.
class TestOneClickAppPage : public QObject
{
    Q_OBJECT

private:
    KVStyleTableWidget* table(AppManagerView& page) { return page.findChild<KVStyleTableWidget*>(); }
    // The header box is a direct child of the table, while the row boxes sit deeper, inside cell
    // widgets. Searching direct children alone keeps the two kinds apart.
    QCheckBox* header(AppManagerView& page)
    {
        return table(page)->findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Column 0 holds a cell widget around the box, not a plain table item. The row must exist,
    // since the cell widget is used without a null check.
    QCheckBox* rowBox(AppManagerView& page, int row)
    {
        return table(page)->cellWidget(row, 0)->findChild<QCheckBox*>();
    }
    QPushButton* remove(AppManagerView& page) { return page.findChild<QPushButton*>(QStringLiteral("pushButton_uninstall")); }
    // The page showing three apps, also in the global list.
    void fill(AppManagerView& page)
    {
        // A reference, so the assignment below replaces the global list itself. Tests later read
        // bIsChecked back from that same list to see whether a tick on the page arrived there.
        QList<AppResultInfo>& apps = CGlobalData::GetInstance()->m_obScanResultset.obLApps;
        apps = {app("a", "Alpha", 10), app("b", "Beta", 20), app("c", "Gamma", 30)};
        page.initCheckBox();
        page.SetAppList(apps);
        page.show();
    }

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
    }
    void init()
    {
        ModalGate::clearAnswers();
        ProgramGlobals::reset();
    }

    void emptyListKeepsRemoveUnusable()
    {
        AppManagerView page;
        page.initCheckBox();
        page.SetAppList({});
        page.show();
        QCOMPARE(table(page)->rowCount(), 0);
        QVERIFY(!remove(page)->isEnabled());
        // There is no row to tick, so the click must not leave the box checked, and Remove must
        // stay disabled.
        header(page)->click();
        QCOMPARE(header(page)->checkState(), Qt::Unchecked);
        QVERIFY(!remove(page)->isEnabled());
    }

    // "ticked" lists the rows clicked beforehand and "all" is the state one header click must then
    // give to all three rows. A partly ticked list is completed, not cleared: with row 1 ticked,
    // the click ticks rows 0 and 2 as well.
    void headerBoxTicksAllOrNone_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<bool>("all");
        QTest::newRow("from unticked") << QList<int>{} << true;
        QTest::newRow("from partly ticked") << QList<int>{1} << true;
        QTest::newRow("from ticked") << QList<int>{0, 1, 2} << false;
    }
    void headerBoxTicksAllOrNone()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(bool, all);
        AppManagerView page;
        fill(page);
        for (int row : ticked)
            rowBox(page, row)->click();
        header(page)->click();
        // The boxes and the global list must agree: a tick that stayed in the widgets would leave
        // bIsChecked stale for code that reads the list.
        const QList<AppResultInfo>& apps = CGlobalData::GetInstance()->m_obScanResultset.obLApps;
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(rowBox(page, row)->isChecked(), all);
            QCOMPARE(apps.at(row).bIsChecked, all);
        }
        QCOMPARE(remove(page)->isEnabled(), all);
        QCOMPARE(header(page)->checkState(), all ? Qt::Checked : Qt::Unchecked);
    }

    // Follows the header box through its three states by row clicks alone: all three ticked gives
    // Checked, two of three gives PartiallyChecked, none gives Unchecked. Remove is usable as soon
    // as one row is ticked.
    void rowTicksMoveTheHeaderBox()
    {
        AppManagerView page;
        fill(page);
        QVERIFY(!remove(page)->isEnabled());
        for (int row = 0; row < 3; ++row)
            rowBox(page, row)->click();
        QCOMPARE(header(page)->checkState(), Qt::Checked);
        rowBox(page, 1)->click();
        QCOMPARE(header(page)->checkState(), Qt::PartiallyChecked);
        QVERIFY(remove(page)->isEnabled());
        rowBox(page, 0)->click();
        rowBox(page, 2)->click();
        QCOMPARE(header(page)->checkState(), Qt::Unchecked);
        QVERIFY(!remove(page)->isEnabled());
    }

    void cancelledQuestionKeepsRemoveUsable()
    {
        AppManagerView page;
        fill(page);
        rowBox(page, 2)->click();
        // The answer is queued before the click because the question opens while the click is
        // being handled. Result 2 declines it, so no run starts and the three apps stay listed.
        ModalGate::enqueueResult(2);
        remove(page)->click();
        QVERIFY(!page.IsRunning());
        QVERIFY(remove(page)->isEnabled());
        QCOMPARE(CGlobalData::GetInstance()->m_obScanResultset.obLApps.size(), 3);
    }

    void answersMarkRowsAndAStrayAnswerIsIgnored()
    {
        AppManagerView page;
        fill(page);
        // With no removal started there is nothing to update and no size to report.
        QCOMPARE(page.UpdateView(), false);
        QCOMPARE(page.getAllUninstallSize(), quint64(0));
        // The row is found by id alone: "b" gives row 1 although name and size differ from Beta's.
        // An unknown id gives -1, which callers must check before using it as a row.
        QCOMPARE(page.GetAppByRow(app("b", "x", 0)), 1);
        QCOMPARE(page.GetAppByRow(app("zz", "x", 0)), -1);
    }

    void twoAppsWithOneIdFindTheFirstRow()
    {
        AppManagerView page;
        QList<AppResultInfo>& apps = CGlobalData::GetInstance()->m_obScanResultset.obLApps;
        apps = {app("same", "One", 1), app("same", "Two", 2)};
        page.SetAppList(apps);
        // The second entry is passed in, yet row 0 comes back: the search stops at the first equal
        // id.
        QCOMPARE(page.GetAppByRow(apps.at(1)), 0);
    }

    void iconPaths()
    {
        const QString folder = gSkin.GetTempFilePath() + QStringLiteral("appIconTemp/");
        QDir().mkpath(folder);
        QFile icon(folder + QStringLiteral("Maps.png"));
        QVERIFY(icon.open(QIODevice::WriteOnly));
        // The file stays empty, which is enough: the path is returned because the file exists,
        // whatever it holds.
        icon.close();
        QCOMPARE(AppManagerView::IconPath(QStringLiteral("Maps")), folder + QStringLiteral("Maps.png"));
        const QString fallback = gSkin.GetImagePath() + QStringLiteral("app_default.png");
        QCOMPARE(AppManagerView::IconPath(QStringLiteral("Missing")), fallback);
        // A name cannot lead out of the folder.
        QFile outside(gSkin.GetTempFilePath() + QStringLiteral("evil.png"));
        // This file has to exist. Otherwise the fallback would be returned just because nothing
        // was found, and the names below would prove nothing.
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        for (const QString& name : {QStringLiteral("../evil"), QStringLiteral("a/../../evil"), QStringLiteral("/evil")}) {
            const QString path = AppManagerView::IconPath(name);
            // Two outcomes are accepted: the default icon, or a path that still lies in the icon
            // folder. The "x" is a dummy file name, so that absolutePath() yields the folder
            // itself.
            QVERIFY2(path == fallback || QFileInfo(path).absolutePath() == QFileInfo(folder + "x").absolutePath(),
                     qPrintable(path));
        }
    }

    void tickCell()
    {
        AppManagerSubWidget cell;
        QSignalSpy clicked(&cell, &AppManagerSubWidget::onCheckedState);
        QVERIFY(!cell.getCheckedState());
        cell.setCheckedState(true);
        QVERIFY(cell.getCheckedState());
        // Setting the state from code emits no signal; the click below does. It reports the new
        // state, so a ticked box sends false.
        QCOMPARE(clicked.count(), 0);
        cell.findChild<QCheckBox*>()->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toBool(), false);
        cell.setCheckedState(true);
        AppResultInfo info = app("id", "Name", 5);
        info.bIsChecked = false;
        cell.SetInfo(info);
        // SetInfo() stores the record but leaves the box alone: it stays ticked although
        // info.bIsChecked is false. A caller that wants the two equal calls setCheckedState() too.
        QVERIFY(cell.getCheckedState());
        QCOMPARE(cell.GetInfo().strAppId, QStringLiteral("id"));
        // GetInfo() hands out a reference to the cell's own record, so a write through it shows in
        // the next call.
        cell.GetInfo().strAppName = QStringLiteral("Changed");
        QCOMPARE(cell.GetInfo().strAppName, QStringLiteral("Changed"));
    }

    void nameCell()
    {
        KVTableSubWidget cell;
        auto* name = cell.findChild<QLabel*>(QStringLiteral("label_AppName"));
        cell.SetAppName(QStringLiteral("<b>Bold</b>"));
        QCOMPARE(name->text(), QStringLiteral("<b>Bold</b>"));
        // Plain text keeps QLabel from reading tags in an app's name as rich text, so the name
        // appears letter for letter.
        QCOMPARE(name->textFormat(), Qt::PlainText);
        cell.SetAppName(QString());
        QCOMPARE(name->text(), QString());
    }
};

TIDRA_TEST_MAIN(TestOneClickAppPage)
#include "tst_oneclickapppage.moc"
