// The record table protocol, told on the call history viewer: batches,
// ticks, the whole list's state, the header box and the page's command.

#include "CallLogView.h"
#include "KVScrollBarLook.h"
#include "KVStyleCheckBoxDH.h"
#include "KVStyleTableWidget.h"
#include "RecordViewerTools.h"
#include "ScanIsOverFlag.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace RecordViewerTools;

namespace {
// Ids start at 1000, so an id differs from its row. The number is padded to at least four digits:
// record 7 gets "+1 555 0007" and record 12345 "+1 555 12345", which keeps each one unique even in
// the longest list. Minutes and seconds wrap at 60 and the call type alternates between 0 and 1.
QList<CALL_LOG_SESSION> calls(int count, bool checked = true)
{
    QList<CALL_LOG_SESSION> list;
    for (int i = 0; i < count; ++i) {
        CALL_LOG_SESSION call;
        call.nID = 1000 + i;
        call.strNumber = QStringLiteral("+1 555 %1").arg(i, 4, 10, QLatin1Char('0'));
        call.strContactName = QStringLiteral("Caller %1").arg(i);
        call.strDate = QStringLiteral("12/17/2026 06:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        call.strDuration = QStringLiteral("0:1:%1").arg(i % 60);
        call.nCallType = i % 2;
        call.bIsChecked = checked;
        list << call;
    }
    return list;
}

// A viewer as the page makes it: its size, shown, first fill.
std::unique_ptr<CallLogView> open(QList<CALL_LOG_SESSION>* list, int eraseType = 1)
{
    // The viewer reads and writes the caller's list through this pointer, so tests declare the
    // list first and it outlives the view. An eraseType of 0 makes the view read-only.
    std::unique_ptr<CallLogView> view(new CallLogView(eraseType, list));
    view->resize(667, 492);
    view->show();
    view->LoadStartData();
    QCoreApplication::processEvents();
    return view;
}

// Found by object name, which must match the one set in the viewer.
KVStyleTableWidget* tableOf(QWidget* view)
{
    return view->findChild<KVStyleTableWidget*>(QStringLiteral("callLogTableWidget"));
}

// Rows holding their id item, which only filled rows do.
int filledRows(KVStyleTableWidget* table)
{
    // Walks the whole table instead of asking the viewer, so filling() can hold FilledCount()
    // against an independent count.
    int filled = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 1))
            ++filled;
    }
    return filled;
}

// Every row in view shows its own record, with its check cell.
void verifyRowsInViewFilled(KVStyleTableWidget* table, const QList<CALL_LOG_SESSION>& list)
{
    // Both ends of the range are inclusive. A failing check in this helper returns from the helper
    // alone: the test is marked as failed, but the caller runs on.
    const QPair<int, int> rows = table->VisibleRows();
    QVERIFY(rows.first >= 0);
    for (int row = rows.first; row <= rows.second; ++row) {
        QVERIFY2(table->item(row, 1), qPrintable(QStringLiteral("row %1 is blank").arg(row)));
        // The id and the number are both unique to a record, so a row filled from a neighbour's
        // record would show up here.
        QCOMPARE(table->item(row, 1)->text(), QString::number(list.at(row).nID));
        QCOMPARE(table->item(row, 3)->text(), list.at(row).strNumber);
        // The cell widget must exist before its state is read on the next line.
        QVERIFY(table->indexWidget(table->model()->index(row, 0)));
        QCOMPARE(checkCell(table, row)->checkState(), list.at(row).bIsChecked ? Qt::Checked : Qt::Unchecked);
    }
}

// The handle of a scroll bar, where the user sees and grabs it.
QRect handleOf(QScrollBar* bar)
{
    // QScrollBar's own initStyleOption() is protected, so the option is filled by hand. Range,
    // page step and position all go into the handle's rectangle, so leaving one out would give a
    // wrong place or size.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

// A move has no button of its own, so it carries NoButton while "buttons" says what is held; a
// release passes NoButton there because the button is already up. sendEvent() delivers at once, so
// callers can read the new state right after.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Notches of a mouse wheel over the table, one event each, negative downwards.
void wheel(KVStyleTableWidget* table, int notches)
{
    // Wheel events go to the viewport, where a scroll area receives them. An angle delta of 120 is
    // one notch, and a positive one scrolls up.
    const QPoint pos = table->viewport()->rect().center();
    for (int i = 0; i < qAbs(notches); ++i) {
        QWheelEvent event(pos, table->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table->viewport(), &event);
    }
    QCoreApplication::processEvents();
}
} // namespace

// Each test makes its records, opens a viewer on them and acts as the user or the page would. It
// then compares four places that have to agree: the record, its check cell, the header box and the
// reported state. Reports are Qt::CheckState values: 0 none, 1 some, 2 all.
class TestRecordTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useBuiltInImages(); }
    // ticksBeforeScanIsOver() clears this global flag, so it is set again before each test.
    void init() { ScanIsOverFlag = true; }

    // The first fill gives the first 51 records their rows; any other row
    // is filled when it comes into view, and stays filled.
    void filling_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<int>>("moves");  // scroll steps, negative upwards
        // The 51 and 52 cases lie on either side of the first batch's limit. With 52 records, row
        // 51 is blank until the second move, which runs past the end and is clamped there.
        QTest::newRow("51 fill at once") << 51 << QList<int>{1};
        QTest::newRow("52: the last when it comes into view") << 52 << QList<int>{1, 60};
        // The moves lead to scroll positions 200, 50, 55 and 155, so the view jumps over unfilled
        // rows, comes back beside the first batch and overlaps rows it has already shown.
        QTest::newRow("up and down") << 300 << QList<int>{200, -150, 5, 100};
        QTest::newRow("empty") << 0 << QList<int>{};
    }

    void filling()
    {
        QFETCH(int, records);
        QFETCH(QList<int>, moves);
        QList<CALL_LOG_SESSION> list = calls(records);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        // The table has a row for each record from the start, filled or not, so the scroll bar
        // covers the whole list.
        QCOMPARE(table->rowCount(), records);
        QCOMPARE(filledRows(table), qMin(records, 51));
        // A set, so that rows seen twice on the way up and down count once, just as a filled row
        // is not filled again.
        QSet<int> seen;
        for (int row = 0; row < qMin(records, 51); ++row)
            seen.insert(row);
        for (int move : moves) {
            scrollBy(table, move);
            verifyRowsInViewFilled(table, list);
            for (int row = table->VisibleRows().first; row <= table->VisibleRows().second; ++row)
                seen.insert(row);
            // What never came into view stays empty.
            QCOMPARE(filledRows(table), seen.size());
            // The viewer's own count has to match the rows that really hold items after each move.
            QCOMPARE(view->FilledCount(), seen.size());
        }
    }

    // A check cell exists only for filled rows and mirrors the record.
    void cellsMirrorRecords()
    {
        QList<CALL_LOG_SESSION> list = calls(60);
        list[3].bIsChecked = false;
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QCOMPARE(checkCell(table, 3)->checkState(), Qt::Unchecked);
        QCOMPARE(checkCell(table, 4)->checkState(), Qt::Checked);
        // Row 51 is the first one past the initial batch, so it has no check cell yet.
        QVERIFY(!checkCell(table, 51));
        // When the list is loaded, one unticked record is enough to make the header box Unchecked,
        // not PartiallyChecked. The partial state appears after a tick, as longList() shows.
        QCOMPARE(view->HeaderBox()->checkState(), Qt::Unchecked);
    }

    // 200 records with 51 rows filled: the unfilled records count by their flags.
    void tickTriState_data()
    {
        // Record 150 lies outside the 51 filled rows, so it has no cell and can be counted by its
        // flag alone.
        QTest::addColumn<int>("uncheckedUnfilled");  // -1: none
        QTest::addColumn<QList<int>>("reports");
        // Unticking row 7 leaves 199 of 200 ticked, which reports 1; ticking it again reports 2.
        // With record 150 unticked the second report stays at 1.
        QTest::newRow("all unfilled checked") << -1 << QList<int>{1, 2};
        QTest::newRow("one unfilled unchecked") << 150 << QList<int>{1, 1};
    }

    void tickTriState()
    {
        QFETCH(int, uncheckedUnfilled);
        QFETCH(QList<int>, reports);
        QList<CALL_LOG_SESSION> list = calls(200);
        if (uncheckedUnfilled >= 0)
            list[uncheckedUnfilled].bIsChecked = false;
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QSignalSpy spy(view.get(), &CallLogView::checkCheckSignal);
        clickBox(checkCell(table, 7));
        QVERIFY(!list.at(7).bIsChecked);
        clickBox(checkCell(table, 7));
        QVERIFY(list.at(7).bIsChecked);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), reports.at(0));
        QCOMPARE(spy.at(1).at(0).toInt(), reports.at(1));
        // The header box must show the same state as the last report.
        QCOMPARE(int(view->HeaderBox()->checkState()), reports.at(1));
    }

    void untickEveryRecordReportsNone()
    {
        QList<CALL_LOG_SESSION> list = calls(3);
        auto view = open(&list);
        QSignalSpy spy(view.get(), &CallLogView::checkCheckSignal);
        for (int row = 0; row < 3; ++row)
            clickBox(checkCell(tableOf(view.get()), row));
        // The first two clicks still leave ticked records; the third one removes the last tick,
        // which gives 0.
        QCOMPARE(spy.last().at(0).toInt(), 0);
    }

    // Repeated ids: the ticked row's own record changes, no other.
    void duplicateIds()
    {
        // With every id at 0, a search by id would find the first record. The click on row 1 must
        // reach record 1, so the row has to lead to the record.
        QList<CALL_LOG_SESSION> list = calls(3);
        for (CALL_LOG_SESSION& call : list)
            call.nID = 0;
        auto view = open(&list);
        clickBox(checkCell(tableOf(view.get()), 1));
        QVERIFY(list.at(0).bIsChecked);
        QVERIFY(!list.at(1).bIsChecked);
        QVERIFY(list.at(2).bIsChecked);
    }

    void pageCommandWritesEveryRecordSilently()
    {
        QList<CALL_LOG_SESSION> list = calls(300);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QSignalSpy spy(view.get(), &CallLogView::checkCheckSignal);
        // Called by name through the meta-object system, which returns false if there is no such
        // slot; QVERIFY then catches a renamed one.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        QCOMPARE(spy.count(), 0);
        for (const CALL_LOG_SESSION& call : list)
            QVERIFY(!call.bIsChecked);
        // Cells that already exist are updated along with the records, and so is the header box.
        QCOMPARE(checkCell(table, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(view->HeaderBox()->checkState(), Qt::Unchecked);
        // A row filled afterwards shows its record unticked.
        QVERIFY(!checkCell(table, 60));
        scrollToRow(table, 60);
        QCOMPARE(checkCell(table, 60)->checkState(), Qt::Unchecked);
        // Row 60 now has a cell and has to follow the command, while record 299 was never filled
        // and changes in the list alone.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, true)));
        QCOMPARE(checkCell(table, 60)->checkState(), Qt::Checked);
        QVERIFY(list.at(299).bIsChecked);
        QCOMPARE(spy.count(), 0);
    }

    void headerClickFromPartialChecksAll()
    {
        QList<CALL_LOG_SESSION> list = calls(120);
        // Record 100 is unticked and outside the first batch, so the header click has to reach
        // records without cells.
        list[100].bIsChecked = false;
        auto view = open(&list);
        clickBox(checkCell(tableOf(view.get()), 2));
        // The spy is made after the click on row 2, so the report from that click is not counted.
        QSignalSpy spy(view.get(), &CallLogView::checkCheckSignal);
        // Sets the starting state by hand. The single report expected below shows that this call
        // sends none of its own.
        view->HeaderBox()->setCheckState(Qt::PartiallyChecked);
        QTest::mouseClick(view->HeaderBox()->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton,
                          Qt::NoModifier, QPoint(6, 6));
        QCOMPARE(spy.count(), 1);
        // From the partial state a click goes to 2, all ticked, and not to none.
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        for (const CALL_LOG_SESSION& call : list)
            QVERIFY(call.bIsChecked);
        QCOMPARE(checkCell(tableOf(view.get()), 2)->checkState(), Qt::Checked);
        // And back to none.
        QTest::mouseClick(view->HeaderBox()->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton,
                          Qt::NoModifier, QPoint(6, 6));
        // The second click starts from all ticked and clears every record, including the unfilled
        // record 100.
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
        QVERIFY(!list.at(100).bIsChecked);
    }

    void readOnlyView()
    {
        QList<CALL_LOG_SESSION> list = calls(80);
        auto view = open(&list, 0);
        KVStyleTableWidget* table = tableOf(view.get());
        // With an eraseType of 0 both the tick column and the id column are hidden, so column 2
        // has to start at x = 0 without a gap.
        QVERIFY(table->isColumnHidden(0));
        QVERIFY(table->isColumnHidden(1));
        QVERIFY(!view->HeaderBox()->isVisible());
        // The first visible column is "Name", at the left edge.
        QCOMPARE(table->columnViewportPosition(2), 0);
        // The page's command still writes the records, though this view has no visible boxes.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "receiveLeftCheckBoxState", Q_ARG(bool, false)));
        for (const CALL_LOG_SESSION& call : list)
            QVERIFY(!call.bIsChecked);
    }

    // A row that never came into view has no cell and takes no tick.
    void unfilledRowIgnoresClicks()
    {
        QList<CALL_LOG_SESSION> list = calls(600);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        const int row = 400;
        QVERIFY(!table->item(row, 1));
        QSignalSpy spy(view.get(), &CallLogView::checkCheckSignal);
        // The slot is called directly, since scrolling to the row for a real click would fill it.
        // Column 0 is the tick column and column 3 the number; neither may change a row without
        // items.
        for (int column : {0, 3})
            QVERIFY(QMetaObject::invokeMethod(view.get(), "isCheckedRow", Q_ARG(int, row), Q_ARG(int, column)));
        QCOMPARE(spy.count(), 0);
        QVERIFY(list.at(row).bIsChecked);
        QVERIFY(!checkCell(table, row));
    }

    // A long list: the scroll bar spans every row and its handle can be
    // seen, and whatever way the user goes down (wheel, handle, keys, a
    // jump), the rows there show their records at once and take ticks.
    void longList_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("wheel") << QStringLiteral("wheel");
        QTest::newRow("drag the handle") << QStringLiteral("drag");
        QTest::newRow("Ctrl+End") << QStringLiteral("ctrl+end");
        QTest::newRow("jump to the end") << QStringLiteral("jump");
        QTest::newRow("scroll bar at its maximum") << QStringLiteral("maximum");
    }

    void longList()
    {
        QFETCH(QString, way);
        const int records = 20000;
        // With this many rows a handle in proportion to the view would be a sliver, so this length
        // puts the minimum handle size to the test.
        QList<CALL_LOG_SESSION> list = calls(records);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QScrollBar* bar = table->verticalScrollBar();
        QCOMPARE(table->rowCount(), records);
        // Taken while the list is at the top; the drag case uses its centre as the point to grip.
        const QRect handle = handleOf(bar);
        QVERIFY2(handle.height() >= KVScrollBarLook::MinimumHandle,
                 qPrintable(QStringLiteral("handle %1 px").arg(handle.height())));

        if (way == QLatin1String("wheel")) {
            // Three rows a notch, at the top as far down.
            const int lines = QApplication::wheelScrollLines();
            wheel(table, -20);
            // With three lines a notch this is row 60. From 15000, seven notches down then lead to
            // 15021 and two up to 15015, which is 15000 + 5 * 3.
            QCOMPARE(table->VisibleRows().first, 20 * lines);
            bar->setValue(15000);
            wheel(table, -7);
            QCOMPARE(table->VisibleRows().first, 15000 + 7 * lines);
            wheel(table, 2);
            QCOMPARE(table->VisibleRows().first, 15000 + 5 * lines);
        } else if (way == QLatin1String("drag")) {
            // The handle follows the mouse, the rows follow the handle.
            const QPoint grip = handle.center();
            sendMouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton);
            // Shows that the press took hold of the handle and did not land on the track, where it
            // would page instead.
            QVERIFY(bar->isSliderDown());
            // Equal moves of the mouse, equal moves of the rows.
            QVector<int> values;
            // The offsets are measured from the grip, not from the last position, so each move
            // adds 40 pixels.
            for (int dy : {40, 80, 120}) {
                sendMouse(bar, QEvent::MouseMove, grip + QPoint(0, dy), Qt::LeftButton);
                values << bar->value();
                // The bar counts in rows, so its value is the number of the first row in view.
                QCOMPARE(table->VisibleRows().first, bar->value());
                verifyRowsInViewFilled(table, list);
            }
            // Rows passed per pixel of free track, rounded up. With a maximum of 19980 and 400
            // free pixels, for example, 19980 / 400 + 1 gives 50.
            const int rowsPerPixel = bar->maximum() / (bar->height() - handle.height()) + 1;
            QVERIFY(values.at(0) > 0);
            // Whole pixels make each step a little uneven, so the two steps may differ by two
            // pixels' worth of rows, 100 in that example.
            QVERIFY2(qAbs((values.at(2) - values.at(1)) - (values.at(1) - values.at(0))) <= 2 * rowsPerPixel,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(values.at(0)).arg(values.at(1)).arg(values.at(2))));
            // A move of 40 pixels must cover at least 30 pixels' worth of rows, which rules out a
            // handle that hardly moves the list.
            QVERIFY(values.at(2) - values.at(1) >= 30 * rowsPerPixel);
            // Moves past the end of the track, where the value must stop at the maximum.
            sendMouse(bar, QEvent::MouseMove, grip + QPoint(0, bar->height()), Qt::LeftButton);
            sendMouse(bar, QEvent::MouseButtonRelease, grip + QPoint(0, bar->height()), Qt::NoButton);
            QCOMPARE(bar->value(), bar->maximum());
        } else if (way == QLatin1String("ctrl+end")) {
            // A click on a row gives the table the keys.
            view->activateWindow();
            // Without an active window focusWidget() would be null, and the key press below would
            // have no target.
            QVERIFY(QTest::qWaitForWindowActive(view.get()));
            clickCell(table, 2, 3);
            QCOMPARE(QApplication::focusWidget(), table);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(table->currentRow(), records - 1);
        } else if (way == QLatin1String("jump")) {
            table->scrollToBottom();
        } else {
            bar->setValue(bar->maximum());
        }
        // The wheel case stops near row 15015; the other ways all end on the last row.
        if (way != QLatin1String("wheel"))
            QCOMPARE(table->VisibleRows().second, records - 1);
        // Filled at once, before any event is handled.
        QVERIFY(table->item(table->VisibleRows().second, 1));
        verifyRowsInViewFilled(table, list);
        // Only what was in view was filled.
        QVERIFY2(view->FilledCount() < 200, qPrintable(QString::number(view->FilledCount())));

        // A record far down is unticked from its row.
        const int row = table->VisibleRows().second - 2;
        QSignalSpy spy(view.get(), &CallLogView::checkCheckSignal);
        // The row is two above the last one in view, so its box can be clicked without scrolling.
        clickBox(checkCell(table, row));
        QVERIFY(!list.at(row).bIsChecked);
        QCOMPARE(spy.count(), 1);
        // One record out of 20000 is unticked, so the report is 1 and the header box turns
        // partial.
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(view->HeaderBox()->checkState(), Qt::PartiallyChecked);
    }

    // Clicks outside column 0 never tick.
    void textClickDoesNotTick()
    {
        QList<CALL_LOG_SESSION> list = calls(5);
        auto view = open(&list);
        QSignalSpy spy(view.get(), &CallLogView::checkCheckSignal);
        // Column 3 holds the number. The click may select the row, but the record and the reports
        // stay untouched.
        clickCell(tableOf(view.get()), 2, 3);
        QCOMPARE(spy.count(), 0);
        QVERIFY(list.at(2).bIsChecked);
    }

    // The call history takes ticks while other categories still load.
    void ticksBeforeScanIsOver()
    {
        // The note viewer refuses ticks while this flag is false; the call history has to accept
        // them.
        ScanIsOverFlag = false;
        QList<CALL_LOG_SESSION> list = calls(5);
        auto view = open(&list);
        clickBox(checkCell(tableOf(view.get()), 1));
        QVERIFY(!list.at(1).bIsChecked);
    }

    void emptyList()
    {
        QList<CALL_LOG_SESSION> list;
        auto view = open(&list);
        QCOMPARE(tableOf(view.get())->rowCount(), 0);
        // An empty list leaves the header box Unchecked, whereas nullList() expects Checked, so
        // the two cases must be kept apart.
        QCOMPARE(view->HeaderBox()->checkState(), Qt::Unchecked);
        QCOMPARE(tableOf(view.get())->horizontalHeader()->height(), 40);
    }

    void nullList()
    {
        CallLogView view(1, nullptr);
        // Loading without a list must leave the table without rows and the header box ticked.
        view.LoadStartData();
        QCOMPARE(tableOf(&view)->rowCount(), 0);
        QCOMPARE(view.HeaderBox()->checkState(), Qt::Checked);
    }

    // Scrolling through a long list keeps only the cells near the view.
    void cellsOnlyNearTheView()
    {
        QList<CALL_LOG_SESSION> list = calls(800);
        auto view = open(&list);
        KVStyleTableWidget* table = tableOf(view.get());
        QScrollBar* bar = table->verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            // Goes down page by page with events handled in between, so that rows all along the
            // list are filled and cells left behind can be released.
            bar->setValue(bar->value() + bar->pageStep());
            QCoreApplication::processEvents();
        }
        // Cells released with deleteLater() still count as children until this event is delivered,
        // so it is sent before counting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int cells = table->viewport()->findChildren<KVStyleTabelWidgetCheckBox*>().size();
        // Fewer than 60 cells remain although more than 400 rows were filled: a row keeps its
        // items when its cell is dropped, so the two counts part.
        QVERIFY2(cells < 60, qPrintable(QString::number(cells)));
        QVERIFY(view->FilledCount() > 400);
        // The cells in view are those of the rows shown.
        const int row = table->rowAt(table->viewport()->height() / 2);
        if (row < view->FilledCount())
            QVERIFY(table->indexWidget(table->model()->index(row, 0)));
    }
};

TIDRA_TEST_MAIN(TestRecordTable)
#include "tst_recordtable.moc"
