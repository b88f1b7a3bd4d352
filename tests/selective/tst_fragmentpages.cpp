// Erase Private Fragments piece by piece: the fragment measurement, the
// backup failures, the app tiles and the stops, on the model the main
// window holds.

#include "../shell/ShellTestTools.h"

#include "AppShowWidget.h"
#include "AppStartup.h"
#include "BackupFailureText.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "DeviceRestartView.h"
#include "KVEraseFragmentDataModel.h"
#include "KVFragmentAppView.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"

#include <QScrollBar>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include "JStyleTableWidget.h"

using namespace ShellTest;

namespace {
// Builds one record per size, with the index as its identity and App0, App1 and so on as its name,
// so a tile can be checked against its place in the grid. `ticked` must be at least as long as
// `sizes`, because both are read at the same index.
QList<PHOTO_INFO> tiles(const QList<int>& sizes, const QList<bool>& ticked)
{
    QList<PHOTO_INFO> list;
    for (int i = 0; i < sizes.size(); ++i) {
        PHOTO_INFO tile;
        tile.nID = quint64(i);
        tile.strIconPath = QStringLiteral("App%1").arg(i);
        tile.llFileSize = quint64(sizes.at(i));
        tile.bIsChecked = ticked.at(i);
        list << tile;
    }
    return list;
}

// Searches the parent's whole object tree by object name. It gives null for an unknown name, and
// the callers use the result unchecked.
QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QLatin1String(name));
}

// Null for a cell that holds no widget or one of another class. appTiles relies on that to count
// the filled cells.
AppShowWidget* tile(KVFragmentAppView* page, int row, int column)
{
    return qobject_cast<AppShowWidget*>(page->findChild<JStyleTableWidget*>()->cellWidget(row, column));
}
} // namespace

// One window serves all the test functions. init therefore puts the tabs, the page and the queued
// answers back before each function and each data row, and most reports are emitted straight from
// the CTaskCallback singleton instead of coming from a driver run.
class TestFragmentPages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainView> m_window;

    KVEraseFragmentDataModel* model()
    {
        return qobject_cast<KVEraseFragmentDataModel*>(m_window->Model(eEraseFragmentDataModel));
    }
    int page() { return ShellTest::page(m_window.get(), eEraseFragmentDataModel); }

private slots:
    void initTestCase()
    {
        AppStartup::ConfigureSkin();
        playNoDevice();
        m_window.reset(new MainView(nullptr));
        m_window->show();
    }
    // A row may end with the other tabs still disabled, as the cancel row of backupFailure does,
    // so the tabs are enabled before the fragments tab is clicked and its start page shown.
    void init()
    {
        ModalGate::clearAnswers();
        m_window->SetControlWidgetEnabled(true);
        tabs(m_window.get()).at(eEraseFragmentDataModel)->click();
        model()->SwitchPage(FragmentPages::Start);
    }
    void cleanup()
    {
        // The list belongs to a process-wide singleton and would otherwise carry over into the
        // next test.
        CGlobalData::GetInstance()->m_obLFragmentApp.clear();
        // An answer still queued means that a box the test expected never opened. A failed
        // comparison returns here, and init then clears the queue for the next row.
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }
    void cleanupTestCase() { finish(m_window); }

    // The expected units fit the distance between history and current size divided by 10240 and
    // rounded down, counted only once it exceeds 3145728: 3145729 / 10240 = 307.2 gives 307, while
    // exactly 3145728 gives 0.
    void fragmentSize_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<qint64>("current");
        QTest::addColumn<quint64>("units");
        QTest::newRow("3 MiB apart") << "0" << qint64(3145728) << quint64(0);
        QTest::newRow("a byte more") << "0" << qint64(3145729) << quint64(307);
        // Same size as the first row, but measured from -1 the distance is 3145729, one byte over
        // the limit.
        QTest::newRow("no record") << "-1" << qint64(3145728) << quint64(307);
        QTest::newRow("empty value reads 0") << "" << qint64(3145728) << quint64(0);
        // The distance counts in either direction: 20000000 - 4000000 = 16000000, and 16000000 /
        // 10240 = 1562.5 gives 1562.
        QTest::newRow("history above the size") << "20000000" << qint64(4000000) << quint64(1562);
        QTest::newRow("nothing measured") << "-1" << qint64(0) << quint64(0);
        QTest::newRow("unchanged since the erase") << "9000000" << qint64(9000000) << quint64(0);
    }
    void fragmentSize()
    {
        QFETCH(QString, history);
        QFETCH(qint64, current);
        QFETCH(quint64, units);
        QCOMPARE(KVEraseFragmentDataModel::FragmentUnits(history, current), units);
    }

    // `start` pins each code to its wording independently of BackupFailureText, which the test
    // also compares against. An empty `start` marks a code that must open no box.
    void backupFailure_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("start");
        QTest::newRow("1022") << 1022 << "Data erasing failed for unknown reason.";
        QTest::newRow("-40") << -40 << "Your iDevice doesn't have enough storage";
        QTest::newRow("-38") << -38 << "It failed to analyze your device.";
        QTest::newRow("-36") << -36 << "Your PC doesn't have enough storage";
        QTest::newRow("-35") << -35 << "Tidra Pro could not erase your device because it's locked";
        QTest::newRow("-19") << -19 << "Please unlock your device and tap \"Trust\"";
        QTest::newRow("-10") << -10 << "There may be unknown error with your iTunes.";
        QTest::newRow("1003 is a cancel") << 1003 << QString();
    }
    void backupFailure()
    {
        QFETCH(int, code);
        QFETCH(QString, start);
        model()->SwitchPage(FragmentPages::Analysis);
        // Leaves only the fragments tab enabled, as during a run. Without this the tabs would
        // still all be enabled from init, and the final check could not tell whether the failure
        // enabled them again.
        m_window->SetControlWidgetEnabled(false);
        SeenMessageBox seen;
        // The answer has to be queued before the report is emitted, so that it is ready when the
        // box opens.
        if (!start.isEmpty())
            answerMessageBox(4, &seen);
        emit CTaskCallback::GetInstance()->signalBackupDevData(29, code);
        // A failure is told once no removal of the phone has followed it.
        QTRY_COMPARE_WITH_TIMEOUT(page(), FragmentPages::Start, 30000);
        // `seen` is read only after the box has taken its answer. For the cancel row nothing was
        // queued, so this passes at once.
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        // A cancel returns to the start page but leaves the tabs as they were, and there is no box
        // to inspect.
        if (start.isEmpty()) {
            QCOMPARE(enabledTabs(m_window.get()), TabMask::only(eEraseFragmentDataModel));
            return;
        }
        QCOMPARE(seen.title, QStringLiteral("Data Analysis Failed"));
        QCOMPARE(seen.text, BackupFailureText(code));
        QVERIFY(seen.text.startsWith(start));
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    }

    // The counts and the page are checked right after the emits, without waiting, so the model has
    // to handle both reports synchronously. The progress report passes its 40 on unchanged, while
    // the end report arrives with 0 and is passed on as 1.
    void backupProgressAndEnd()
    {
        model()->SwitchPage(FragmentPages::Analysis);
        QSignalSpy progress(model(), &KVEraseFragmentDataModel::signalUpdateBackupData);
        emit CTaskCallback::GetInstance()->signalBackupDevData(73, 40);
        emit CTaskCallback::GetInstance()->signalBackupDevData(25, 0);
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress.at(0).at(0).toInt(), 40);
        QCOMPARE(progress.at(1).at(0).toInt(), 1);
        QCOMPARE(page(), FragmentPages::Apps);
    }

    // `rowTiles` holds the number of tiles in each grid row of five: 17 tiles fill 5, 5, 5 and 2,
    // and the closing 0 says that no further tile follows.
    void appTiles_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QList<int>>("rowTiles");
        QTest::addColumn<bool>("eraseNow");
        // The element type follows the value passed, so 5 gives a QList<int> and true a
        // QList<bool>, matching the column types that QTest requires exactly.
        auto filled = [](int count, auto value) { return QVector<decltype(value)>(count, value).toList(); };
        QTest::newRow("seventeen ticked") << filled(17, 5) << filled(17, true) << QList<int>{5, 5, 5, 2, 0} << true;
        QTest::newRow("nothing to erase") << filled(17, 0) << filled(17, false) << QList<int>{5, 5, 5, 2, 0}
                                          << false;
        QTest::newRow("fewer records than tiles") << QList<int>{1, 0, 3, 4, 5, 6, 7} << filled(7, false)
                                                  << QList<int>{5, 2, 0, 0, 0} << false;
    }
    void appTiles()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(QList<bool>, ticked);
        QFETCH(QList<int>, rowTiles);
        QFETCH(bool, eraseNow);
        // Declared before the view so that it outlives it: the view is handed a pointer to this
        // list, and ticking a tile writes back into it.
        QList<PHOTO_INFO> list = tiles(sizes, ticked);
        KVFragmentAppView view;
        view.initData(&list);
        auto* table = view.findChild<JStyleTableWidget*>();
        QCOMPARE(table->columnCount(), 5);
        QList<int> placed;
        for (int row = 0; row < table->rowCount(); ++row) {
            int count = 0;
            for (int column = 0; column < 5; ++column) {
                if (AppShowWidget* shown = tile(&view, row, column)) {
                    ++count;
                    // Tiles fill the grid row by row: row 3, column 1 is record 16, the last of
                    // seventeen.
                    const int k = row * 5 + column;
                    QCOMPARE(shown->size(), QSize(130, 78));
                    QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("lbAppName"))->text(),
                             QStringLiteral("App%1(%2)").arg(k).arg(sizes.at(k)));
                    QCOMPARE(shown->findChild<QCheckBox*>()->isEnabled(), sizes.at(k) > 0);
                    QCOMPARE(shown->findChild<QCheckBox*>()->isChecked(), ticked.at(k));
                }
            }
            placed << count;
        }
        // Stands for the row after the last one, so a four-row table still yields the five entries
        // compared. With seven tiles the table must keep at least four rows, or `placed` would
        // come out too short to match.
        placed << 0;
        QCOMPARE(placed.mid(0, rowTiles.size()), rowTiles);
        QCOMPARE(button(&view, "pushButton_eraseNow")->isEnabled(), eraseNow);
    }

    // A new scan's tiles open at the top of the grid.
    void newTilesOpenAtTheTop()
    {
        QList<PHOTO_INFO> list = tiles(QVector<int>(17, 5).toList(), QVector<bool>(17, true).toList());
        KVFragmentAppView view;
        view.initData(&list);
        view.resize(878, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* table = view.findChild<JStyleTableWidget*>();
        // Guards the test itself: if the grid did not scroll at this size, it would be at the top
        // whatever initData did.
        QVERIFY(table->verticalScrollBar()->maximum() > 0);
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        view.initData(&list);
        TIDRA_VERIFY_AT_TOP(&view);
    }

    void tickingFollowsTheTiles()
    {
        QList<PHOTO_INFO> list = tiles({5, 5, 0}, {true, false, false});
        list[1].nID = 0; // two tiles with one identity: the first record changes
        KVFragmentAppView view;
        view.show();
        view.initData(&list);
        QSignalSpy erase(&view, &KVFragmentAppView::signalClickedErase);
        // Clears record 0, the only one ticked, so Erase Now is disabled.
        tile(&view, 0, 0)->findChild<QCheckBox*>()->click();
        QVERIFY(!list.at(0).bIsChecked);
        QVERIFY(!button(&view, "pushButton_eraseNow")->isEnabled());
        // The second tile also carries identity 0, so its click ticks record 0 again and leaves
        // record 1 alone. One ticked record is enough to enable Erase Now.
        tile(&view, 0, 1)->findChild<QCheckBox*>()->click();
        QVERIFY(list.at(0).bIsChecked);
        QVERIFY(!list.at(1).bIsChecked);
        QVERIFY(button(&view, "pushButton_eraseNow")->isEnabled());
        button(&view, "pushButton_eraseNow")->click();
        QCOMPARE(erase.count(), 1);
        QCOMPARE(erase.at(0).at(0).toInt(), FragmentPages::Confirm);
    }

    void backAsksFirst()
    {
        model()->SwitchPage(FragmentPages::Apps);
        m_window->SetControlWidgetEnabled(false);
        // Answer 2 declines: the page and the disabled tabs stay as they were. Answer 1 below
        // accepts, which returns to the start page and enables all tabs.
        answerMessageBox(2);
        button(model()->m_pFragmentAppView, "pushButton_back")->click();
        QCOMPARE(page(), FragmentPages::Apps);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::only(eEraseFragmentDataModel));
        SeenMessageBox seen;
        answerMessageBox(1, &seen);
        button(model()->m_pFragmentAppView, "pushButton_back")->click();
        QCOMPARE(seen.text, QStringLiteral("If you go back, the scanning result won't be saved. Are you sure you want to go back?"));
        QCOMPARE(page(), FragmentPages::Start);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    }

    void stops_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("fill page") << FragmentPages::Fill << FragmentPages::Stopped;
        QTest::newRow("restore page asks for its failure page") << FragmentPages::Restore << FragmentPages::Failure;
        QTest::newRow("restore page stopped") << FragmentPages::Restore << FragmentPages::Stopped;
    }
    // `from` and `to` together choose the trigger: the fill page's own button, a failed restore
    // report, or the restart view's button for Restore to Stopped. The answers differ too, 4 for
    // the first two and 1 for the last.
    void stops()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        model()->SwitchPage(from);
        m_window->SetControlWidgetEnabled(false);
        if (from == FragmentPages::Fill) {
            answerMessageBox(4);
            button(model()->findChild<QStackedWidget*>()->widget(FragmentPages::Fill), "pushButton_2")->click();
        } else if (to == FragmentPages::Failure) {
            answerMessageBox(4);
            emit CTaskCallback::GetInstance()->signalRestoreDevData(28, -35);
        } else {
            answerMessageBox(1);
            button(model()->m_pRestartView, "pushButton_2")->click();
        }
        // The page may change only after the click or the report has returned, so it is waited for
        // before the tabs are compared.
        QTRY_COMPARE_WITH_TIMEOUT(page(), to, 5000);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    }
};

TIDRA_TEST_MAIN(TestFragmentPages)
#include "tst_fragmentpages.moc"
