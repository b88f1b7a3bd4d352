// The voice memo tiles: the grid, ticks and the menu in both erase types,
// the rule while the scan is still loading, and the two tiles themselves.

#include "AppPaths.h"
#include "CommomImgCtrlLabel.h"
#include "CommonImgCtrl.h"
#include "KVDrawLabel.h"
#include "KVStyleCheckBoxDH.h"
#include "RecordViewerTools.h"
#include "ScanIsOverFlag.h"
#include "TestEnvironment.h"
#include "VoiceMemos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include "JStyleTableWidget.h"
#include <QTest>

#include <memory>

using namespace RecordViewerTools;

namespace {
// Makes count memos named "Memo 0", "Memo 1" and so on, with the other fields left at their
// defaults. Two calls give overlapping names, which matters in tests that join two lists.
QList<VOICEMEMO> memos(int count)
{
    QList<VOICEMEMO> list;
    for (int i = 0; i < count; ++i) {
        VOICEMEMO memo;
        memo.strName = QStringLiteral("Memo %1").arg(i);
        list << memo;
    }
    return list;
}

// As the page makes it: sized first, then the two rebuilds.
std::unique_ptr<VoiceMemos> open(QList<VOICEMEMO>* list, int eraseType)
{
    // The view keeps the pointer and not a snapshot, as a later append to the list is noticed by
    // DataIsChange(). Callers therefore declare the list before the view, so that the view is
    // destroyed first.
    std::unique_ptr<VoiceMemos> view(new VoiceMemos(eraseType, list));
    view->resize(760, 548);
    view->ShowAllVoiceMemo();
    view->LoadChangedData();
    view->show();
    // Lets the show and layout events run, so tests can read geometry and click tiles straight
    // after open() returns.
    QCoreApplication::processEvents();
    return view;
}

JStyleTableWidget* tableOf(QWidget* view)
{
    return view->findChild<JStyleTableWidget*>(QStringLiteral("tableWidget"));
}

CommonImgCtrl* tile(QWidget* view, int index)
{
    // Maps a memo's index to its cell in a grid of five columns: index 7 is row 1, column 2. The
    // cast gives nullptr for a cell without a widget and for the read-only tiles, so a null result
    // can itself be the thing a test checks.
    return qobject_cast<CommonImgCtrl*>(tableOf(view)->cellWidget(index / 5, index % 5));
}

void clickTile(CommonImgCtrl* tile)
{
    // The click goes to the check box inside the tile, not to the tile's own surface. The tile
    // must exist, because the pointer is used without a check.
    clickBox(tile->findChild<KVStyleCheckBoxDH*>(QStringLiteral("checkBox")));
}

QMenu* shownMenu()
{
    // A popup menu is a top-level window, so it is looked up through the application and not among
    // the view's children. Menus that exist but are hidden are skipped.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (menu->isVisible())
                return menu;
        }
    }
    return nullptr;
}

QString captionOf(CommonImgCtrl* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("labelText"))->text();
}
} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it. In the
// checks below checkCheckSignal carries 0 for nothing ticked, 1 for some and 2 for all, while a
// single tile's box reports 0 or 2.
class TestVoiceMemos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useBuiltInImages(); }
    // The flag is global and one test sets it to false, so it is set again before each test, even
    // when that one stopped early at a failed check.
    void init() { ScanIsOverFlag = true; }
    void cleanup()
    {
        // A menu left open by one test would otherwise be found by shownMenu() in the next.
        if (QMenu* menu = shownMenu())
            menu->close();
    }

    void grid()
    {
        QList<VOICEMEMO> list = memos(12);
        auto view = open(&list, 1);
        JStyleTableWidget* table = tableOf(view.get());
        // Twelve memos in five columns need three rows, the last holding only indexes 10 and 11.
        // That is why row 2 has widgets in columns 0 and 1 alone.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), 5);
        // A cell holds its whole tile.
        QCOMPARE(table->columnWidth(0), 125);
        QCOMPARE(table->rowHeight(2), 132);
        for (int column = 0; column < 5; ++column) {
            QVERIFY(table->cellWidget(1, column));
            QCOMPARE(bool(table->cellWidget(2, column)), column < 2);
        }
        QCOMPARE(captionOf(tile(view.get(), 7)), QStringLiteral("Memo 7"));
        QVERIFY(qobject_cast<CommonImgCtrl*>(table->cellWidget(1, 2)));
        QCOMPARE(table->cellWidget(1, 2)->size(), QSize(125, 132));
        // Building the grid must leave the view in step with the list, or it would ask for a
        // rebuild at once.
        QVERIFY(!view->DataIsChange());
    }

    void ticks()
    {
        QList<VOICEMEMO> list = memos(12);
        auto view = open(&list, 1);
        QSignalSpy spy(view.get(), &VoiceMemos::checkCheckSignal);
        // Memos start out ticked, so this first click unticks one of twelve and the signal reports
        // 1, a partial selection.
        clickTile(tile(view.get(), 3));
        QCOMPARE(spy.last().at(0).toInt(), 1);
        QVERIFY(!list.at(3).bIsChecked);
        // Index 3 is skipped because a second click would tick it again. With the other eleven
        // unticked nothing is left, and the signal falls to 0.
        for (int i = 0; i < 12; ++i) {
            if (i != 3)
                clickTile(tile(view.get(), i));
        }
        QCOMPARE(spy.last().at(0).toInt(), 0);
        // Check All: every tile and every memo.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "SltSelectAllVoiceMemo"));
        QCOMPARE(spy.last().at(0).toInt(), 2);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(tile(view.get(), i)->GetCheckBoxState(), 2);
            QVERIFY(list.at(i).bIsChecked);
        }
        // The bool stands for the wanted state of the whole list: false unticks each memo and each
        // tile, checked here on the last one.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        QCOMPARE(spy.last().at(0).toInt(), 0);
        QVERIFY(!list.at(11).bIsChecked);
        QCOMPARE(tile(view.get(), 11)->GetCheckBoxState(), 0);
    }

    void sameNameTicksBoth()
    {
        QList<VOICEMEMO> list = memos(4);
        // Memos 0 and 2 now share the name "Memo 0". A click on tile 2 changes both memos, so the
        // click is matched to memos by name and not by position.
        list[2].strName = list.at(0).strName;
        auto view = open(&list, 1);
        clickTile(tile(view.get(), 2));
        QVERIFY(!list.at(0).bIsChecked);
        QVERIFY(!list.at(2).bIsChecked);
        // Only the memo data follows the shared name; the box on the other tile keeps showing its
        // tick.
        QCOMPARE(tile(view.get(), 0)->GetCheckBoxState(), 2);
    }

    void readOnlyTiles()
    {
        QList<VOICEMEMO> list = memos(6);
        list[1].strName = QStringLiteral("A very long memo name from the garden");
        // Erase type 0 fills the cells with CommomImgCtrlLabel, which has no part in ticking by
        // hand. tile() therefore returns nullptr here.
        auto view = open(&list, 0);
        JStyleTableWidget* table = tableOf(view.get());
        auto* first = qobject_cast<CommomImgCtrlLabel*>(table->cellWidget(0, 1));
        QVERIFY(first);
        QVERIFY(!tile(view.get(), 0));
        QCOMPARE(first->size(), QSize(116, 131));
        auto* name = first->findChild<QLabel*>(QStringLiteral("labelName"));
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        // The name is cut to fit 100 pixels and ends in an ellipsis, measured with the same font.
        // The full name stays available in the tooltip.
        QVERIFY(QFontMetrics(QFont(QStringLiteral("Avenir"), 12)).horizontalAdvance(name->text()) <= 100);
        QCOMPARE(shownTip(name->toolTip()), list.at(1).strName);
        QSignalSpy spy(view.get(), &VoiceMemos::checkCheckSignal);
        // The selection slots work on the memos even though these tiles are read-only. Unticking
        // first makes the later check of the ticks mean something, as memos start out ticked.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "SltUnSelectVoiceMemo"));
        QCOMPARE(spy.last().at(0).toInt(), 0);
        QVERIFY(QMetaObject::invokeMethod(view.get(), "SltSelectAllVoiceMemo"));
        QCOMPARE(spy.last().at(0).toInt(), 2);
        for (const VOICEMEMO& memo : list)
            QVERIFY(memo.bIsChecked);
    }

    void beforeTheScanIsOver()
    {
        ScanIsOverFlag = false;
        QList<VOICEMEMO> list = memos(6);
        auto view = open(&list, 1);
        QSignalSpy spy(view.get(), &VoiceMemos::checkCheckSignal);
        // The point lies on the empty part of the table: five columns of 125 end at x 625, and two
        // rows of 132 end at y 264. The click thus reaches no tile.
        QTest::mouseClick(tableOf(view.get())->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(700, 400));
        QVERIFY(!shownMenu());
        QVERIFY(QMetaObject::invokeMethod(view.get(), "SltUnSelectVoiceMemo"));
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        // While the scan is loading, the two slots do nothing at all: no signal goes out and the
        // tiles keep their ticks.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(tile(view.get(), 0)->GetCheckBoxState(), 2);
        // A click on a single tile is not held back by the flag, and one unticked memo of six
        // gives 1.
        clickTile(tile(view.get(), 0));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toInt(), 1);
        // Once over, a right click opens the menu.
        ScanIsOverFlag = true;
        QTest::mouseClick(tableOf(view.get())->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(700, 400));
        // The check runs while the menu is up, so opening it must not block the click that caused
        // it.
        QMenu* menu = shownMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Check All"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Uncheck All"));
        menu->actions().at(1)->trigger();
        QCOMPARE(spy.last().at(0).toInt(), 0);
    }

    void rebuildAfterGrowth()
    {
        QList<VOICEMEMO> list = memos(3);
        auto view = open(&list, 1);
        clickTile(tile(view.get(), 1));
        // The second batch repeats the names "Memo 0" to "Memo 3" and brings the list to seven
        // entries, so two rows are needed and index 6 sits in row 1, column 1.
        list << memos(4);
        QVERIFY(view->DataIsChange());
        view->LoadChangedData();
        QVERIFY(!view->DataIsChange());
        QCOMPARE(tableOf(view.get())->rowCount(), 2);
        // The tile unticked before the growth comes back ticked from the rebuild.
        QCOMPARE(tile(view.get(), 1)->GetCheckBoxState(), 2);
        QVERIFY(tile(view.get(), 6));
    }

    void zeroWidthMakesNoTiles()
    {
        QList<VOICEMEMO> list = memos(3);
        // Built by hand, since open() would give the view a size and show it. With no width the
        // rebuild must end without adding a row.
        VoiceMemos view(1, &list);
        view.resize(0, 0);
        view.ShowAllVoiceMemo();
        QCOMPARE(tableOf(&view)->rowCount(), 0);
    }

    void emptyListEmitsNothing()
    {
        QList<VOICEMEMO> list;
        auto view = open(&list, 1);
        QSignalSpy spy(view.get(), &VoiceMemos::checkCheckSignal);
        // With no memos there is no state to report, so Check All stays silent instead of sending
        // 0 or 2.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "SltSelectAllVoiceMemo"));
        QCOMPARE(spy.count(), 0);
    }

    // Many memos: tiles only near the view, states kept across scrolling.
    void tilesNearTheView()
    {
        QList<VOICEMEMO> list = memos(2000);
        auto view = open(&list, 1);
        JStyleTableWidget* table = tableOf(view.get());
        clickTile(tile(view.get(), 2));
        // 2000 memos make 400 rows. Going to the bottom and back forces the tiles at the top to be
        // dropped or kept, and later shown again.
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        table->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests made at this level. Without
        // this call, tiles already given up would still be counted as children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int tiles = table->viewport()->findChildren<CommonImgCtrl*>().size();
        // 100 tiles are 20 rows, while a view 548 high shows about five rows of 132. The limit
        // leaves room for a margin around the visible part but fails if tiles pile up.
        QVERIFY2(tiles < 100, qPrintable(QString::number(tiles)));
        // Tile 2 shows its untick after the trip and its neighbour keeps its tick, so the state
        // does not depend on the tile staying alive.
        QCOMPARE(tile(view.get(), 2)->GetCheckBoxState(), 0);
        QCOMPARE(tile(view.get(), 3)->GetCheckBoxState(), 2);
    }

    // ---- the tiles

    void tileCaptionAndMark_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("mark");
        QTest::newRow("short, deleted") << "Memo" << "1" << false << true;
        QTest::newRow("long, kept") << "Recording from the long meeting" << "0" << true << false;
        // The deleted field is text, and only "1" brings the mark; "true" counts as not deleted.
        QTest::newRow("mark only for exactly 1") << "Memo" << "true" << false << false;
        QTest::newRow("markup") << "<b>" << "" << false << false;
    }

    void tileCaptionAndMark()
    {
        QFETCH(QString, name);
        QFETCH(QString, deleted);
        QFETCH(bool, elided);
        QFETCH(bool, mark);
        CommonImgCtrl tile(QString(), deleted, name, true, true, 0, name);
        const QString caption = captionOf(&tile);
        // An elided caption differs from the name, and a short one must equal it exactly. This
        // also covers "<b>", which has to appear as typed and not as formatting.
        QCOMPARE(caption != name, elided);
        if (elided) {
            QVERIFY(caption.endsWith(QChar(0x2026)));
            QVERIFY(QFontMetrics(QFont(QStringLiteral("Avenir"), 12)).horizontalAdvance(caption) <= 70);
        }
        QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("labelText"))->textFormat(), Qt::PlainText);
        QVERIFY(tile.toolTip().isEmpty());
        tile.resize(102, 124);
        tile.show();
        QCoreApplication::processEvents();
        const QImage picture = tile.findChild<KVDrawLabel*>(QStringLiteral("labelDel"))->grab().toImage();
        bool painted = false;
        for (int x = 0; x < picture.width() && !painted; ++x) {
            // Looks for one clearly red pixel and stops both loops at the first hit, so the test
            // does not depend on the exact picture.
            for (int y = 0; y < picture.height() && !painted; ++y)
                painted = picture.pixelColor(x, y).red() > 150 && picture.pixelColor(x, y).green() < 100;
        }
        QCOMPARE(painted, mark);
    }

    void deletedMarkFile()
    {
        const QString beside = AppPaths::executableDir() + QStringLiteral("/skin/default/ScanResult/delete.png");
        // A file left by an earlier run would hide the built-in picture, so it goes first.
        QFile::remove(beside);
        QVERIFY(CommonImgCtrl::DeletedMarkPath().startsWith(QLatin1Char(':')));
        QDir().mkpath(AppPaths::executableDir() + QStringLiteral("/skin/default/ScanResult"));
        QImage mark(20, 20, QImage::Format_ARGB32);
        mark.fill(Qt::red);
        QVERIFY(mark.save(beside));
        // The second call must see the new file, so the path may not be remembered from the first.
        // A file beside the program wins over the built-in one.
        QCOMPARE(CommonImgCtrl::DeletedMarkPath(), beside);
        QFile::remove(beside);
    }

    void tileSignals()
    {
        CommonImgCtrl tile(QString(), QStringLiteral("0"), QStringLiteral("Memo"), true, true, 4, QStringLiteral("id-4"));
        QSignalSpy spy(&tile, &CommonImgCtrl::signalVideoIsChecked);
        // Setting the state from code is silent; only the user's click emits. Otherwise a view
        // that sets many tiles would be called back for each.
        tile.SetCheckBoxState(false);
        QCOMPARE(tile.GetCheckBoxState(), 0);
        QCOMPARE(spy.count(), 0);
        clickTile(&tile);
        QCOMPARE(spy.count(), 1);
        // The signal carries the last constructor argument, not the caption or the index 4,
        // together with the new state.
        QCOMPARE(spy.at(0), QVariantList({QStringLiteral("id-4"), true}));
    }

    void screenshots()
    {
        QList<VOICEMEMO> list = memos(12);
        list[1].strName = QStringLiteral("Interview with Sam, part two");
        list[4].bIsDeleted = true;
        // Both views share one list, so the second picture is taken after the click made in the
        // first.
        auto selectable = open(&list, 1);
        clickTile(tile(selectable.get(), 6));
        shoot(selectable.get(), QStringLiteral("viewer_voice_memos"));
        auto readOnly = open(&list, 0);
        shoot(readOnly.get(), QStringLiteral("viewer_voice_memos_read_only"));
    }
};

TIDRA_TEST_MAIN(TestVoiceMemos)
#include "tst_voicememos.moc"
