/*
 * Checks the styled tables, tree, combo box, scroll area and delegates by acting on them as a user
 * would and reading back signals, pixels and items. The first tests work on a single check box
 * cell: CellSignals logs its signals, clickBox() presses its inner box and renderOf() shows what
 * it paints. The later ones cover whole views, among them long tables and trees where factories
 * supply texts or widgets row by row. Tests that click in a view, scroll or open a popup show
 * their window first and wait until it is exposed, because positions depend on the finished
 * layout.
 */
#include "JStyleTableWidget.h"
#include "KVLineDelegate.h"
#include "KVScrollBarLook.h"
#include "KVStyleCheckBoxSubImageWidget.h"
#include "KVStyleComboBox.h"
#include "KVStyleScrollArea.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "KVStyleTreeWidget.h"
#include "NoFocusDelegate.h"
#include "PictureWait.h"
#include "SkinImages.h"
#include "TestEnvironment.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// Records the cell's signals in the order they come.
class CellSignals : public QObject
{
public:
    // The lambdas have this log as their context object, so the connections end when the log is
    // destroyed. The signal clicked exists with and without an argument, so QOverload has to pick
    // each by its parameter list.
    explicit CellSignals(KVStyleTabelWidgetCheckBox* cell)
    {
        connect(cell, &KVStyleTabelWidgetCheckBox::stateChanged, this,
                [this](int state) { events << QStringLiteral("stateChanged %1").arg(state); });
        connect(cell, QOverload<>::of(&KVStyleTabelWidgetCheckBox::clicked), this,
                [this] { events << QStringLiteral("clicked"); });
        connect(cell, &KVStyleTabelWidgetCheckBox::clickedTable, this,
                [this](int row, int column) { events << QStringLiteral("clickedTable %1 %2").arg(row).arg(column); });
        connect(cell, QOverload<bool>::of(&KVStyleTabelWidgetCheckBox::clicked), this,
                [this](bool checked) { events << QStringLiteral("clicked %1").arg(checked ? "true" : "false"); });
    }
    QStringList events;
};

void clickBox(KVStyleTabelWidgetCheckBox* cell)
{
    QTest::mouseClick(cell->findChild<KVStyleCheckBoxSubImageWidget*>(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
}

// Only DrawChildren is passed: the default flags would also paint the window background and fill
// the clear corners that avatarArrivesOnce() looks for. The image is filled first because a new
// QImage holds undefined pixels.
QImage renderOf(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The picture of one table cell painted by a delegate.
QImage paintCell(QAbstractItemDelegate* delegate, QTableWidget* table, QStyle::State extra)
{
    // Painting straight into an image lets a test choose the style state, such as focus, without
    // showing the table. The white fill gives untouched pixels a known colour.
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = QRect(0, 0, 80, 24);
    option.state |= QStyle::State_Enabled | extra;
    QImage image(80, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate->paint(&painter, option, table->model()->index(0, 0));
    return image;
}
} // namespace

class TestStyledLists : public QObject
{
    Q_OBJECT

private slots:
    // The numbers are Qt::CheckState values, 2 for checked and 0 for unchecked. stateChanged comes
    // before the click signals, and clickedTable carries the pair given to SetUserNumber().
    void cellSignalsInOrder()
    {
        KVStyleTabelWidgetCheckBox cell;
        cell.SetUserNumber(3, 0);
        CellSignals log(&cell);
        clickBox(&cell);
        QCOMPARE(log.events, QStringList({"stateChanged 2", "clicked", "clickedTable 3 0", "clicked true"}));
        log.events.clear();
        clickBox(&cell);
        QCOMPARE(log.events, QStringList({"stateChanged 0", "clicked", "clickedTable 3 0", "clicked false"}));
    }

    // A cell that was never numbered reports 0, 0, just like the real cell in row 0, column 0, so
    // a listener to clickedTable can tell rows apart only after SetUserNumber().
    void cellWithoutNumberReportsOrigin()
    {
        KVStyleTabelWidgetCheckBox cell;
        QSignalSpy spy(&cell, &KVStyleTabelWidgetCheckBox::clickedTable);
        clickBox(&cell);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), QVariantList({0, 0}));
    }

    // Setting the state from code sends stateChanged but no click signal, so filling a table does
    // not set off the click handlers. 1 is Qt::PartiallyChecked. The click at the end goes
    // straight from checked to unchecked, not through the partial state.
    void cellSettersOnlyChangeState()
    {
        KVStyleTabelWidgetCheckBox cell;
        CellSignals log(&cell);
        cell.setCheckState(Qt::PartiallyChecked);
        QCOMPARE(cell.checkState(), Qt::PartiallyChecked);
        cell.setChecked(true);
        QCOMPARE(cell.checkState(), Qt::Checked);
        QCOMPARE(log.events, QStringList({"stateChanged 1", "stateChanged 2"}));
        clickBox(&cell);
        QCOMPARE(cell.checkState(), Qt::Unchecked);
    }

    void cellIconAndHiddenBox()
    {
        KVStyleTabelWidgetCheckBox cell;
        QCOMPARE(cell.maximumHeight(), 44);
        // It takes the height of rows lower than 44 px.
        QCOMPARE(cell.minimumHeight(), 0);
        QLabel* icon = cell.findChild<QLabel*>(QStringLiteral("labelIcon"));
        cell.SetIconSize(QSize(32, 32));
        cell.SetIcon(QStringLiteral("avatar_def.png"));
        QVERIFY(!icon->isHidden());
        QCOMPARE(icon->size(), QSize(32, 32));
        cell.SetHideCheckBox();
        QVERIFY(cell.findChild<KVStyleCheckBoxSubImageWidget*>()->isHidden());
        cell.SetIcon(QString());
        QVERIFY(icon->isHidden());
    }

    // The side of the result is width plus height, rounded down to an even number: 33 + 20 = 53
    // gives 52. The limit of 198 is twice the corner radius of 99; up to there the rounded corners
    // meet in a circle. In the large row (40, 40) is about 83 from the corner centre (99, 99), so
    // it is painted, yet about 156 from the middle, outside a circle of radius 150.
    void pixmapToRound_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPoint>("opaque");
        QTest::addColumn<QPoint>("transparent");
        // A circle up to side 198: (10, 10) lies outside it, the centre inside.
        QTest::newRow("small avatar") << QSize(50, 50) << 100 << QPoint(50, 50) << QPoint(10, 10);
        QTest::newRow("odd sum") << QSize(33, 20) << 52 << QPoint(26, 26) << QPoint(3, 3);
        // Beyond that a square with corners of radius 99: (40, 40) is inside
        // it though outside the circle of the same side.
        QTest::newRow("large picture") << QSize(150, 150) << 300 << QPoint(40, 40) << QPoint(10, 10);
    }

    // Besides the row's two pixels it checks the middles of the top and left edges, which must be
    // painted, and the far corner, which must be clear, so a shifted or undersized shape fails.
    // The source picture must keep its size and gain no alpha channel.
    void pixmapToRound()
    {
        QFETCH(QSize, size);
        QFETCH(int, side);
        QPixmap picture(size);
        picture.fill(Qt::red);
        const QPixmap round = KVStyleTabelWidgetCheckBox::PixmapToRound(picture);
        QCOMPARE(picture.size(), size);
        QVERIFY(!picture.hasAlpha());
        QCOMPARE(round.size(), QSize(side, side));
        const QImage image = round.toImage();
        QFETCH(QPoint, opaque);
        QFETCH(QPoint, transparent);
        QCOMPARE(image.pixelColor(opaque), QColor(Qt::red));
        QCOMPARE(image.pixelColor(transparent).alpha(), 0);
        QCOMPARE(image.pixelColor(side / 2, 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(2, side / 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(side - 1, side - 1).alpha(), 0);
    }

    void pixmapToRoundOfNothing()
    {
        QVERIFY(KVStyleTabelWidgetCheckBox::PixmapToRound(QPixmap()).isNull());
    }

    // Colours tell the pictures apart: blue placeholder, red avatar, green latecomer. The last
    // argument of LoadPix() says which cell a picture is for, and a cell takes only the first one
    // addressed to it. The centre pixel (16, 16) of the 32 by 32 icon shows which picture is
    // drawn.
    void avatarArrivesOnce()
    {
        SkinImages images;
        const QString avatar = images.write(QStringLiteral("avatar.png"), Qt::red, 16);
        const QString placeholder = images.write(QStringLiteral("avatar_def.png"), Qt::blue, 16);
        const QString other = images.write(QStringLiteral("other.png"), Qt::green, 16);

        KVStyleTabelWidgetCheckBox cell;
        KVStyleTabelWidgetCheckBox neighbour;
        cell.SetIconSize(QSize(32, 32));
        cell.SetIcon(placeholder);
        QLabel* icon = cell.findChild<QLabel*>(QStringLiteral("labelIcon"));
        QCOMPARE(renderOf(icon).pixelColor(16, 16), QColor(Qt::blue));

        // Meant for another cell: nothing changes.
        QVERIFY(QMetaObject::invokeMethod(&cell, "LoadPix", Q_ARG(bool, true), Q_ARG(QString, avatar),
                                          Q_ARG(void*, &neighbour)));
        QCOMPARE(renderOf(icon).pixelColor(16, 16), QColor(Qt::blue));

        // The first one for this cell is taken, success flag or not, and
        // drawn round: the corner stays clear.
        QVERIFY(QMetaObject::invokeMethod(&cell, "LoadPix", Q_ARG(bool, false), Q_ARG(QString, avatar),
                                          Q_ARG(void*, &cell)));
        // Decoded off the GUI thread: the default stays until then.
        QCOMPARE(renderOf(icon).pixelColor(16, 16), QColor(Qt::blue));
        QTRY_COMPARE_WITH_TIMEOUT(renderOf(icon).pixelColor(16, 16), QColor(Qt::red), 60000);
        QImage drawn = renderOf(icon);
        QCOMPARE(drawn.pixelColor(1, 1).alpha(), 0);
        QVERIFY(!icon->isHidden());

        // Later ones are ignored.
        QVERIFY(QMetaObject::invokeMethod(&cell, "LoadPix", Q_ARG(bool, true), Q_ARG(QString, other),
                                          Q_ARG(void*, &cell)));
        // Red is already drawn, so an immediate check would pass even if the green picture were
        // still being decoded. Waiting for the decoder first makes the result count.
        QVERIFY(waitForPictureDecodes());
        QCOMPARE(renderOf(icon).pixelColor(16, 16), QColor(Qt::red));
    }

    // The first LoadPix() for a cell uses up its one chance even when the file cannot be read: the
    // placeholder stays, and a good picture sent afterwards is not taken.
    void unreadableAvatarBlocksLaterOnes()
    {
        SkinImages images;
        const QString placeholder = images.write(QStringLiteral("avatar_def.png"), Qt::blue, 16);
        const QString avatar = images.write(QStringLiteral("avatar.png"), Qt::red, 16);
        KVStyleTabelWidgetCheckBox cell;
        cell.SetIconSize(QSize(32, 32));
        cell.SetIcon(placeholder);
        QLabel* icon = cell.findChild<QLabel*>(QStringLiteral("labelIcon"));
        QVERIFY(QMetaObject::invokeMethod(&cell, "LoadPix", Q_ARG(bool, true),
                                          Q_ARG(QString, images.folder() + QStringLiteral("missing.png")),
                                          Q_ARG(void*, &cell)));
        QVERIFY(waitForPictureDecodes());
        QCOMPARE(renderOf(icon).pixelColor(16, 16), QColor(Qt::blue));
        QVERIFY(QMetaObject::invokeMethod(&cell, "LoadPix", Q_ARG(bool, true), Q_ARG(QString, avatar),
                                          Q_ARG(void*, &cell)));
        QVERIFY(waitForPictureDecodes());
        QCOMPARE(renderOf(icon).pixelColor(16, 16), QColor(Qt::blue));
    }

    void avatarSlotTakesTheDownloadSignal()
    {
        // The download relay connects with this exact signature.
        KVStyleTabelWidgetCheckBox cell;
        QVERIFY(cell.metaObject()->indexOfSlot("LoadPix(bool,QString,void*)") >= 0);
    }

    // The clicks are aimed at cell rectangles, which need a laid-out table. One click on (2, 1)
    // must select all 3 items of row 2, and a double click must not open the line edit that Qt
    // uses for text by default.
    void styledTableSelectsWholeRowsWithoutEditing()
    {
        KVStyleTableWidget table;
        table.setColumnCount(3);
        table.setRowCount(4);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
                table.setItem(row, column, new QTableWidgetItem(QStringLiteral("%1.%2").arg(row).arg(column)));
        table.resize(400, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QVERIFY(table.verticalHeader()->isHidden());
        QVERIFY(table.horizontalHeader()->height() >= 40);
        QVERIFY(qobject_cast<NoFocusDelegate*>(table.itemDelegate()));

        const QRect cell = table.visualItemRect(table.item(2, 1));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table.selectionModel()->selectedRows().at(0).row(), 2);
        QCOMPARE(table.selectedItems().size(), 3);

        QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QVERIFY(!table.isPersistentEditorOpen(table.item(2, 1)));
        QCOMPARE(table.findChildren<QLineEdit*>().size(), 0);

        const QRect other = table.visualItemRect(table.item(0, 2));
        // Under extended selection Ctrl would add a second row. Here the count stays at 1, so the
        // table holds one selected row at a time.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, other.center());
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
    }

    void scrollBarLooks()
    {
        const QString grey = QStringLiteral(
            "QScrollBar{background:transparent; width: 10px;}QScrollBar::handle{background:lightgray; border:2px solid "
            "transparent; border-radius:5px;}QScrollBar::handle:hover{background:gray;}QScrollBar::sub-line{background:"
            "transparent;}QScrollBar::add-line{background:transparent;}QScrollBar{background:transparent; height:10px;}"
            "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}QScrollBar::"
            "handle:hover{background:gray;}QScrollBar::sub-line{background:transparent;}QScrollBar::add-line{background:"
            "transparent;}");
        // Silver is Grey with two colours swapped, one for the handle and one for hovering. The
        // second pattern includes the colon and semicolon so that it matches only the whole value
        // gray.
        QString silver = grey;
        silver.replace(QStringLiteral("lightgray"), QStringLiteral("#c6c6c6"))
            .replace(QStringLiteral(":gray;"), QStringLiteral(":#a3a3a3;"));
        QCOMPARE(KVScrollBarLook::Grey(), grey);
        QCOMPARE(KVScrollBarLook::Silver(), silver);

        JStyleTableWidget jtable;
        QCOMPARE(jtable.verticalScrollBar()->styleSheet(), grey);
        KVStyleTreeWidget tree;
        QCOMPARE(tree.verticalScrollBar()->styleSheet(), silver);
        KVStyleTableWidget table;
        QCOMPARE(table.verticalScrollBar()->styleSheet(), silver);
    }

    void noFocusDelegateDrawsNoFocusFrame()
    {
        QTableWidget table(1, 1);
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("text")));
        QStyledItemDelegate plain;
        NoFocusDelegate noFocus(&table);
        const QImage withoutFocus = paintCell(&plain, &table, QStyle::State_None);
        // Shows that the plain delegate does paint focus in the current style. Under a style
        // without a focus frame the next comparison would pass and prove nothing.
        QVERIFY(paintCell(&plain, &table, QStyle::State_HasFocus) != withoutFocus);
        QCOMPARE(paintCell(&noFocus, &table, QStyle::State_HasFocus), withoutFocus);
    }

    void lineDelegateDrawsTheBottomLine()
    {
        QTableWidget table(1, 1);
        table.setItem(0, 0, new QTableWidgetItem(QString()));
        KVLineDelegate* delegate = new KVLineDelegate(&table);
        QCOMPARE(delegate->parent(), &table);
        const QImage image = paintCell(delegate, &table, QStyle::State_None);
        // The line lies on the last pixel row of the 24 px cell, y = 23, and runs from x = 0 to x
        // = 79, edge to edge. The middle of the empty cell keeps the white fill.
        for (int x : {0, 40, 79})
            QCOMPARE(image.pixelColor(x, 23), QColor(0xe6, 0xe6, 0xe6));
        QCOMPARE(image.pixelColor(40, 12), QColor(Qt::white));
    }

    // Both buttons are pressed on the same cell. The left one gives neither signal nor selection;
    // the right one gives one signal and still no selection, so a receiver cannot find the row
    // through selectedItems().
    void jTableOnlyReportsTheRightButton()
    {
        JStyleTableWidget table;
        table.setColumnCount(2);
        table.setRowCount(3);
        for (int row = 0; row < 3; ++row)
            table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("memo %1").arg(row)));
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QSignalSpy right(&table, &JStyleTableWidget::SglRightBtnClicked);
        const QPoint point = table.visualItemRect(table.item(1, 0)).center();

        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QVERIFY(table.selectedItems().isEmpty());
        QCOMPARE(right.count(), 0);

        QTest::mouseClick(table.viewport(), Qt::RightButton, Qt::NoModifier, point);
        QCOMPARE(right.count(), 1);
        QVERIFY(table.selectedItems().isEmpty());
    }

    // The signal carries the content's offset, so its vertical part is the scroll bar value
    // negated: 120 gives (0, -120). Only the last signal is compared, since the test allows
    // several moves to be reported as one. Content 1000 px high in a 300 px area leaves enough
    // range for 120.
    void scrollAreaReportsTheDistance()
    {
        KVStyleScrollArea area;
        QCOMPARE(area.frameShape(), QFrame::NoFrame);
        QWidget* content = new QWidget;
        content->setFixedSize(200, 1000);
        area.setWidget(content);
        area.resize(220, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QSignalSpy spy(&area, &KVStyleScrollArea::signalScrollPoint);

        area.verticalScrollBar()->setValue(40);
        area.verticalScrollBar()->setValue(120);
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.last(), QVariantList({0, -120}));
        area.verticalScrollBar()->setValue(0);
        QCOMPARE(spy.last(), QVariantList({0, 0}));
    }

    // AddItems() replaces what was there: after the second call there are 3 entries, not 6. The
    // list widget behind the view is kept, so a pointer to it stays good. Filling the empty combo
    // selects entry 0 and reports that once, not once per item.
    void comboBoxReplacesItems()
    {
        KVStyleComboBox combo;
        QSignalSpy current(&combo, qOverload<int>(&KVStyleComboBox::currentIndexChanged));
        combo.AddItems({QStringLiteral("All"), QStringLiteral("2025"), QStringLiteral("2026")});
        QListWidget* list = qobject_cast<QListWidget*>(combo.view());
        QVERIFY(list);
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.at(0).at(0).toInt(), 0);

        combo.AddItems({QStringLiteral("Photos"), QStringLiteral("Videos"), QStringLiteral("Both")});
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.itemText(0), QStringLiteral("Photos"));
        QCOMPARE(combo.itemText(2), QStringLiteral("Both"));
        QCOMPARE(combo.view(), list);
        QCOMPARE(combo.currentIndex(), 0);
    }

    // However many items, the open list stays within the combo's window,
    // wherever the combo sits in it.
    void comboPopupStaysInItsWindow_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("comboY");
        QTest::newRow("1000 days, combo at the top") << 1000 << 10;
        // The combo covers y = 260 to 286 in a window 300 high. The 14 px left below it cannot
        // hold the 24 px the test demands of the popup, so the list has to reach upwards.
        QTest::newRow("1000 days, combo at the bottom") << 1000 << 260;
        QTest::newRow("3 items") << 3 << 10;
    }
    void comboPopupStaysInItsWindow()
    {
        QFETCH(int, items);
        QFETCH(int, comboY);
        QWidget window;
        window.resize(400, 300);
        window.move(100, 100);
        auto* combo = new KVStyleComboBox(&window);
        combo->setGeometry(20, comboY, 150, 26);
        QStringList days;
        for (int i = 0; i < items; ++i)
            days << QDate(2026, 12, 17).addDays(-i).toString(QStringLiteral("yyyy-MM-dd"));
        combo->AddItems(days);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QWidget* popup = combo->view()->window();
        QTRY_VERIFY(popup->isVisible());
        // The popup is a window of its own with its geometry in screen coordinates, so the combo's
        // window is mapped to those before comparing. The height check further down keeps a popup
        // shrunk to almost nothing from passing.
        const QRect room(window.mapToGlobal(QPoint(0, 0)), window.size());
        QVERIFY2(room.contains(popup->geometry()),
                 qPrintable(QStringLiteral("popup %1,%2 %3x%4")
                                .arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())));
        QVERIFY(popup->height() >= 24);
        combo->hidePopup();
    }

    // Items, headers and cell widgets follow their rows as rows come and go,
    // as in a QTableWidget.
    void tableItemsFollowTheirRows()
    {
        // Column 1 holds each row's first number, so a mix-up shows. Removing row 1 leaves 0, 2,
        // 3, 4 and moves the widget from row 3 to 2. The new row on top pushes all down by one:
        // the rows read none, 0, 2, 3, 4, and the widget is back at 3, beside item 3.
        KVStyleTableWidget table;
        table.setColumnCount(3);
        table.setRowCount(5);
        table.setHorizontalHeaderLabels({QString(), QStringLiteral("id"), QStringLiteral("Name")});
        for (int row = 0; row < 5; ++row)
            table.setItem(row, 1, new QTableWidgetItem(QString::number(row)));
        QPointer<QWidget> cell = new QLabel(QStringLiteral("cell"));
        table.setCellWidget(3, 0, cell);

        table.removeRow(1);
        table.insertRow(0);
        QCOMPARE(table.rowCount(), 5);
        QCOMPARE(table.item(0, 1), nullptr);
        QStringList ids;
        for (int row = 1; row < 5; ++row)
            ids << table.item(row, 1)->text();
        QCOMPARE(ids, QStringList({"0", "2", "3", "4"}));
        QCOMPARE(table.cellWidget(3, 0), cell.data());
        QTableWidgetItem* three = table.item(3, 1);
        QCOMPARE(table.row(three), 3);
        QCOMPARE(table.column(three), 1);
        QCOMPARE(table.model()->data(table.model()->index(3, 1)).toString(), QStringLiteral("3"));
        QCOMPARE(table.horizontalHeaderItem(2)->text(), QStringLiteral("Name"));
        QCOMPARE(table.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));

        // A taken item is the caller's; the cell is empty.
        QScopedPointer<QTableWidgetItem> taken(table.takeItem(3, 1));
        QCOMPARE(taken.data(), three);
        QCOMPARE(table.item(3, 1), nullptr);
        QCOMPARE(table.row(three), -1);
        // An item already in the table is refused; a taken one may go back.
        QTableWidgetItem* four = table.item(4, 1);
        QTest::ignoreMessage(QtWarningMsg, "KVTableWidget: cannot insert an item that is already in the table");
        table.setItem(2, 2, four);
        QCOMPARE(table.item(4, 1), four);
        QCOMPARE(table.item(2, 2), nullptr);
        table.setItem(2, 2, table.takeItem(4, 1));
        QCOMPARE(table.item(4, 1), nullptr);
        QCOMPARE(table.item(2, 2), four);

        // Removing rows past the end removes their items and widgets.
        table.setRowCount(3);
        // The widget sat in row 3, now past the end. Its deletion may come through the event loop,
        // hence the wait. Item four survives because it was moved to row 2.
        QTRY_VERIFY(!cell);
        QCOMPARE(table.item(2, 2), four);
        // clearContents() empties the cells and keeps the header texts; clear() drops those too.
        // Neither changes the 3 by 3 size.
        table.clearContents();
        QCOMPARE(table.item(2, 2), nullptr);
        QCOMPARE(table.horizontalHeaderItem(2)->text(), QStringLiteral("Name"));
        table.clear();
        QCOMPARE(table.horizontalHeaderItem(2), nullptr);
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.columnCount(), 3);
    }

    // An index kept from before the table shrank is refused: nothing is
    // written, nothing reported changed, the table keeps its size.
    void setDataOutsideTheTableIsRefused_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("row gone") << 2 << 3;
        QTest::newRow("column gone") << 5 << 1;
        QTest::newRow("both gone") << 0 << 0;
    }
    // The kept index (4, 2) is a plain QModelIndex, which Qt does not update when the table
    // changes. The first setData() proves that the index was good and that writing to a cell
    // without an item creates one. The spy starts after the shrinking, so it sees the refused
    // write alone.
    void setDataOutsideTheTableIsRefused()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        KVStyleTableWidget table;
        table.setColumnCount(3);
        table.setRowCount(5);
        QAbstractItemModel* model = table.model();
        const QModelIndex kept = model->index(4, 2);
        QVERIFY(model->setData(kept, QStringLiteral("inside")));
        QCOMPARE(table.item(4, 2)->text(), QStringLiteral("inside"));

        table.setRowCount(rows);
        table.setColumnCount(columns);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model->setData(kept, QStringLiteral("outside")));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(table.rowCount(), rows);
        QCOMPARE(table.columnCount(), columns);
    }

    // Cells computed from their row show without items; an item wins over
    // the computed text; clicks report the cell, and the item when there is one.
    void computedCellsAndClickSignals()
    {
        KVStyleTableWidget table;
        table.setColumnCount(2);
        table.setRowCount(1000000);
        // The factory is given the row and the role, so a million rows can have text without a
        // million items. It answers the display role only; the invalid QVariant leaves other roles
        // at their defaults.
        table.SetCellDataFactory(1, [](int row, int role) {
            return role == Qt::DisplayRole ? QVariant(QStringLiteral("record %1").arg(row)) : QVariant();
        });
        table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("own text")));
        QAbstractItemModel* model = table.model();
        QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("record 0"));
        QCOMPARE(model->data(model->index(999999, 1)).toString(), QStringLiteral("record 999999"));
        QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("own text"));
        QCOMPARE(model->data(model->index(0, 0)), QVariant());
        QCOMPARE(table.item(0, 1), nullptr);

        table.resize(400, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QSignalSpy cells(&table, &KVStyleTableWidget::cellClicked);
        QList<QTableWidgetItem*> items;
        connect(&table, &KVTableWidget::itemClicked, this, [&items](QTableWidgetItem* item) { items << item; });
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualRect(model->index(0, 1)).center());
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualItemRect(table.item(1, 1)).center());
        QCOMPARE(cells.count(), 2);
        QCOMPARE(cells.at(0), QVariantList({0, 1}));
        QCOMPARE(cells.at(1), QVariantList({1, 1}));
        // Both clicks send cellClicked, but itemClicked comes just for (1, 1), the one cell with
        // an item. A listener interested in computed cells therefore has to use cellClicked.
        QCOMPARE(items, QList<QTableWidgetItem*>({table.item(1, 1)}));
        QCOMPARE(table.currentRow(), 1);
        QCOMPARE(table.currentItem(), table.item(1, 1));
    }

    // Long tables: the check cells are made only for rows in view.
    void lazyCellWidgetsForLongTables()
    {
        KVStyleTableWidget table;
        table.setColumnCount(2);
        table.verticalHeader()->setDefaultSectionSize(44);
        QList<int> built;
        // Each call of the factory is logged, so built tells exactly which rows got a widget.
        // SetUserNumber() gives the cell its row; without it a click further down would report 0,
        // 0.
        table.SetCellWidgetFactory(0, [&](int row) {
            built << row;
            auto* cell = new KVStyleTabelWidgetCheckBox;
            cell->SetUserNumber(row, 0);
            return cell;
        });
        const int rows = 100000;
        table.setRowCount(rows);
        for (int row = 0; row < rows; row += 997)
            table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("record %1").arg(row)));
        table.resize(500, 440);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));

        const QPair<int, int> visible = table.VisibleRows();
        QCOMPARE(visible.first, 0);
        // At 44 px a row, a 440 px table shows fewer than ten rows below its header. The range is
        // inclusive, so a last row of 8 means 9 widgets. indexWidget() returns what exists and
        // builds nothing, which makes it fit for the check past the end.
        QVERIFY(visible.second > 0 && visible.second < 20);
        QTRY_COMPARE(built.size(), visible.second + 1);
        QVERIFY(table.indexWidget(table.model()->index(visible.second, 0)));
        QVERIFY(!table.indexWidget(table.model()->index(visible.second + 1, 0)));

        // Scrolling into the middle builds just the rows that come into view.
        built.clear();
        // scrollToItem() needs an item, and only every 997th row has one. 50842 / 997 is 50 in
        // whole numbers, so the target is row 49850. The widgets are counted right after the
        // scroll, without a wait.
        table.scrollToItem(table.item(50842 / 997 * 997, 1), QAbstractItemView::PositionAtTop);
        const QPair<int, int> middle = table.VisibleRows();
        QVERIFY(middle.first > 40000);
        QCOMPARE(built.size(), middle.second - middle.first + 1);
        auto* cell = qobject_cast<KVStyleTabelWidgetCheckBox*>(table.indexWidget(table.model()->index(middle.first, 0)));
        QVERIFY(cell);
        QSignalSpy clicked(cell, &KVStyleTabelWidgetCheckBox::clickedTable);
        clickBox(cell);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0), QVariantList({middle.first, 0}));

        // Asking for an unseen row's widget builds it, once.
        built.clear();
        // cellWidget() builds on demand, unlike indexWidget(). The second call returns the same
        // widget and adds nothing to built. Column 1 has no factory, so it gives null there.
        QWidget* far = table.cellWidget(99999, 0);
        QVERIFY(qobject_cast<KVStyleTabelWidgetCheckBox*>(far));
        QCOMPARE(table.cellWidget(99999, 0), far);
        QCOMPARE(built, QList<int>({99999}));
        QCOMPARE(table.cellWidget(5, 1), nullptr);

        // The table drops nothing after a scroll: the widgets of the first view, those of the
        // middle and the single one for row 99999 are all still its children.
        QCOMPARE(table.findChildren<KVStyleTabelWidgetCheckBox*>().size(),
                 visible.second + 1 + middle.second - middle.first + 1 + 1);
    }

    // A long tree builds the widgets of a column only for the rows in view,
    // drops them once a scroll leaves them far behind, and leaves the
    // widgets rows were given alone.
    void lazyItemWidgetsForLongTrees()
    {
        KVStyleTreeWidget tree;
        tree.setColumnCount(2);
        tree.setUniformRowHeights(true);
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < 2000; ++i) {
            auto* item = new QTreeWidgetItem(QStringList{QString(), QStringLiteral("row %1").arg(i)});
            item->setSizeHint(0, QSize(0, 40));
            items << item;
        }
        tree.addTopLevelItems(items);
        tree.resize(300, 400);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        auto* own = new QLabel(QStringLiteral("own"));
        // Row 0 gets its label before the factory is set. The factory must not be asked for that
        // row, and scrolling far away must not remove the label.
        tree.setItemWidget(items.first(), 0, own);
        QList<int> asked;
        // Odd rows have no widget.
        tree.SetItemWidgetFactory(0, [&](QTreeWidgetItem* item) -> QWidget* {
            const int row = tree.indexOfTopLevelItem(item);
            asked << row;
            return row % 2 == 1 ? nullptr : new QLabel(item->text(1));
        });
        // Takes the rows from the items at the top and bottom pixels of the viewport.
        // indexOfTopLevelItem() gives -1 for no item: without a first item the list is empty,
        // without a last one it holds the first row only.
        auto inView = [&tree] {
            const int first = tree.indexOfTopLevelItem(tree.itemAt(1, 1));
            const int last = tree.indexOfTopLevelItem(tree.itemAt(1, tree.viewport()->height() - 1));
            QList<int> rows;
            for (int row = first; first >= 0 && row <= (last < 0 ? first : last); ++row)
                rows << row;
            return rows;
        };
        // Uses the plain itemWidget() lookup, which does not build, so a missing widget reads as
        // an empty string instead of being created by the check itself.
        auto shown = [&tree](int row) {
            auto* label = qobject_cast<QLabel*>(tree.itemWidget(tree.topLevelItem(row), 0));
            return label ? label->text() : QString();
        };
        // The rows asked for, each once; a row without a widget may be asked again.
        auto distinct = [&asked] {
            // An even row asked for twice turns the whole result into an empty list, so the
            // comparison fails; sorting and removing duplicates would otherwise hide the repeat.
            QList<int> rows = asked;
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            for (int row : rows) {
                if (row % 2 == 0 && asked.count(row) != 1)
                    return QList<int>();
            }
            return rows;
        };
        const QList<int> top = inView();
        QVERIFY(top.size() > 3 && top.size() < 20);
        QTRY_COMPARE(distinct(), top.mid(1));
        QCOMPARE(tree.itemWidget(items.first(), 0), own);
        for (int row : top.mid(1))
            QCOMPARE(shown(row), row % 2 ? QString() : QStringLiteral("row %1").arg(row));
        const QPointer<QWidget> early = tree.itemWidget(items.at(2), 0);
        QVERIFY(early);

        // Scrolling far builds just the rows that come into view.
        asked.clear();
        tree.scrollToItem(items.at(1000), QAbstractItemView::PositionAtTop);
        const QList<int> middle = inView();
        QCOMPARE(middle.first(), 1000);
        QCOMPARE(distinct(), middle);
        for (int row : middle)
            QCOMPARE(shown(row), row % 2 ? QString() : QStringLiteral("row %1").arg(row));
        // Delivers pending deferred deletions now, so that early turns null if its widget was
        // dropped by the scroll.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!early);
        QCOMPARE(tree.itemWidget(items.first(), 0), own);
        // The 1 stands for the label set by hand on row 0. The view starts at the even row 1000,
        // so half of its rows, rounded up, have a label: 11 rows, 1000 to 1010, would give 6.
        QCOMPARE(tree.viewport()->findChildren<QLabel*>().size(), 1 + (middle.size() + 1) / 2);

        // Asking for an unseen row's widget builds it, once; its item is
        // known by the widget.
        asked.clear();
        QVERIFY(!tree.ItemWidget(items.last(), 0));
        QCOMPARE(shown(1999), QString());
        QWidget* far = tree.ItemWidget(items.at(1998), 0);
        QVERIFY(far);
        QCOMPARE(tree.itemWidget(items.at(1998), 0), far);
        QCOMPARE(tree.ItemWidget(items.at(1998), 0), far);
        QCOMPARE(shown(1998), QStringLiteral("row 1998"));
        QCOMPARE(asked, QList<int>({1999, 1998}));
        QCOMPARE(tree.ItemOfWidget(far), items.at(1998));
        // ItemOfWidget() gives null for a widget set by hand, while ItemWidget() still returns it.
        // Column 1 has neither a factory nor a widget, hence the null at the end.
        QCOMPARE(tree.ItemOfWidget(own), nullptr);
        QCOMPARE(tree.ItemWidget(items.first(), 0), own);
        QCOMPARE(tree.ItemWidget(items.at(4), 1), nullptr);
    }
};

TIDRA_TEST_MAIN(TestStyledLists)
#include "tst_styledlists.moc"
