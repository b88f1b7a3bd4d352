/*
 * Forwards item, header and size calls to the table's own KVTableModel and turns the view's index
 * signals into item and cell signals. Row insertions, removals, resets and resizes post a build
 * pass through slotScheduleCellWidgets, while a vertical scroll runs it at once. The pass calls
 * the row filler, drops lazy widgets more than a page away, then asks the column factories for
 * those lacking in view. m_lazyCells records the cells whose widgets came from a factory, so that
 * they can be dropped later.
 */
#include "KVTableWidget.h"

#include <QEvent>
#include <QHeaderView>
#include <QTimer>

KVTableWidget::KVTableWidget(QWidget* parent)
    : QTableView(parent)
    , m_model(new KVTableModel(this))
{
    // Called by its qualified name because this class's own setModel refuses any model. It also
    // creates the selection model, so the connections to selectionModel() have to come after it.
    QTableView::setModel(m_model);

    connect(this, &KVTableWidget::pressed, this, &KVTableWidget::slotPressed);
    connect(this, &KVTableWidget::clicked, this, &KVTableWidget::slotClicked);
    connect(this, &KVTableWidget::doubleClicked, this, &KVTableWidget::slotDoubleClicked);
    connect(this, &KVTableWidget::activated, this, &KVTableWidget::slotActivated);
    connect(this, &KVTableWidget::entered, this, &KVTableWidget::slotEntered);
    connect(m_model, &KVTableModel::dataChanged, this, &KVTableWidget::slotDataChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &KVTableWidget::slotCurrentChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &KVTableWidget::itemSelectionChanged);

    // Rows that come into view by insertion, a reset or a new row height.
    connect(m_model, &KVTableModel::rowsInserted, this, &KVTableWidget::slotScheduleCellWidgets);
    connect(m_model, &KVTableModel::rowsRemoved, this, &KVTableWidget::slotScheduleCellWidgets);
    connect(m_model, &KVTableModel::modelReset, this, &KVTableWidget::slotScheduleCellWidgets);
    connect(m_model, &KVTableModel::layoutChanged, this, &KVTableWidget::slotScheduleCellWidgets);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &KVTableWidget::slotScheduleCellWidgets);
}

KVTableWidget::KVTableWidget(int rows, int columns, QWidget* parent)
    : KVTableWidget(parent)
{
    setColumnCount(columns);
    setRowCount(rows);
}

// Ignores the model it is given: the item calls and the constructor's connections rely on m_model
// being the one in the view.
void KVTableWidget::setModel(QAbstractItemModel*)
{
    qWarning("KVTableWidget: the table keeps its own model");
}

void KVTableWidget::setRowCount(int rows)
{
    m_model->SetRowCount(rows);
}

int KVTableWidget::rowCount() const
{
    return m_model->rowCount();
}

void KVTableWidget::setColumnCount(int columns)
{
    m_model->SetColumnCount(columns);
}

int KVTableWidget::columnCount() const
{
    return m_model->columnCount();
}

int KVTableWidget::row(const QTableWidgetItem* item) const
{
    return m_model->CellOf(item).first;
}

int KVTableWidget::column(const QTableWidgetItem* item) const
{
    return m_model->CellOf(item).second;
}

QTableWidgetItem* KVTableWidget::item(int row, int column) const
{
    return m_model->Item(row, column);
}

void KVTableWidget::setItem(int row, int column, QTableWidgetItem* item)
{
    m_model->SetItem(row, column, item);
}

QTableWidgetItem* KVTableWidget::takeItem(int row, int column)
{
    return m_model->TakeItem(row, column);
}

QTableWidgetItem* KVTableWidget::verticalHeaderItem(int row) const
{
    return m_model->HeaderItem(Qt::Vertical, row);
}

void KVTableWidget::setVerticalHeaderItem(int row, QTableWidgetItem* item)
{
    m_model->SetHeaderItem(Qt::Vertical, row, item);
}

QTableWidgetItem* KVTableWidget::takeVerticalHeaderItem(int row)
{
    return m_model->TakeHeaderItem(Qt::Vertical, row);
}

QTableWidgetItem* KVTableWidget::horizontalHeaderItem(int column) const
{
    return m_model->HeaderItem(Qt::Horizontal, column);
}

void KVTableWidget::setHorizontalHeaderItem(int column, QTableWidgetItem* item)
{
    m_model->SetHeaderItem(Qt::Horizontal, column, item);
}

QTableWidgetItem* KVTableWidget::takeHorizontalHeaderItem(int column)
{
    return m_model->TakeHeaderItem(Qt::Horizontal, column);
}

void KVTableWidget::setVerticalHeaderLabels(const QStringList& labels)
{
    for (int row = 0; row < rowCount() && row < labels.size(); ++row) {
        if (QTableWidgetItem* header = verticalHeaderItem(row))
            header->setText(labels.at(row));
        else
            setVerticalHeaderItem(row, new QTableWidgetItem(labels.at(row)));
    }
    // setText on an item already in the header tells the model nothing, as the item does not know
    // its table, so the change is announced here. An empty table has no valid range to announce.
    if (rowCount() > 0)
        emit m_model->headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void KVTableWidget::setHorizontalHeaderLabels(const QStringList& labels)
{
    for (int column = 0; column < columnCount() && column < labels.size(); ++column) {
        if (QTableWidgetItem* header = horizontalHeaderItem(column))
            header->setText(labels.at(column));
        else
            setHorizontalHeaderItem(column, new QTableWidgetItem(labels.at(column)));
    }
    if (columnCount() > 0)
        emit m_model->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int KVTableWidget::currentRow() const
{
    return currentIndex().row();
}

int KVTableWidget::currentColumn() const
{
    return currentIndex().column();
}

QTableWidgetItem* KVTableWidget::currentItem() const
{
    return itemFromIndex(currentIndex());
}

void KVTableWidget::setCurrentItem(QTableWidgetItem* item)
{
    setCurrentIndex(indexFromItem(item));
}

void KVTableWidget::setCurrentItem(QTableWidgetItem* item, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(indexFromItem(item), command);
}

void KVTableWidget::setCurrentCell(int row, int column)
{
    setCurrentIndex(m_model->index(row, column));
}

void KVTableWidget::setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(m_model->index(row, column), command);
}

void KVTableWidget::openPersistentEditor(QTableWidgetItem* item)
{
    QTableView::openPersistentEditor(indexFromItem(item));
}

void KVTableWidget::closePersistentEditor(QTableWidgetItem* item)
{
    QTableView::closePersistentEditor(indexFromItem(item));
}

bool KVTableWidget::isPersistentEditorOpen(QTableWidgetItem* item) const
{
    return QTableView::isPersistentEditorOpen(indexFromItem(item));
}

void KVTableWidget::editItem(QTableWidgetItem* item)
{
    edit(indexFromItem(item));
}

// A widget built here for a row far from the view is recorded as lazy too, so a later build pass
// drops it again: use the pointer at once. The result is null for a cell with neither a widget nor
// a factory.
QWidget* KVTableWidget::cellWidget(int row, int column)
{
    QWidget* widget = indexWidget(m_model->index(row, column));
    if (!widget)
        widget = BuildCellWidget(row, column);
    return widget;
}

void KVTableWidget::setCellWidget(int row, int column, QWidget* widget)
{
    setIndexWidget(m_model->index(row, column), widget);
}

void KVTableWidget::removeCellWidget(int row, int column)
{
    setIndexWidget(m_model->index(row, column), nullptr);
}

// Hidden cells and cells without an item are left out, so the list can be shorter than the
// selection: of 3 visible selected cells, one drawn by a data function, 2 are returned.
QList<QTableWidgetItem*> KVTableWidget::selectedItems() const
{
    QList<QTableWidgetItem*> items;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (isIndexHidden(index))
            continue;
        if (QTableWidgetItem* selected = itemFromIndex(index))
            items.append(selected);
    }
    return items;
}

// Searches each column from row 0 with no limit on hits (-1), so results come column by column.
// The match runs on display text, which a data function may supply, but a hit without an item is
// not returned.
QList<QTableWidgetItem*> KVTableWidget::findItems(const QString& text, Qt::MatchFlags flags) const
{
    QList<QTableWidgetItem*> items;
    for (int column = 0; column < columnCount(); ++column) {
        const QModelIndexList found = m_model->match(m_model->index(0, column), Qt::DisplayRole, text, -1, flags);
        for (const QModelIndex& index : found) {
            if (QTableWidgetItem* match = itemFromIndex(index))
                items.append(match);
        }
    }
    return items;
}

QTableWidgetItem* KVTableWidget::itemAt(const QPoint& point) const
{
    return itemFromIndex(indexAt(point));
}

QTableWidgetItem* KVTableWidget::itemAt(int x, int y) const
{
    return itemAt(QPoint(x, y));
}

QRect KVTableWidget::visualItemRect(const QTableWidgetItem* item) const
{
    return visualRect(indexFromItem(item));
}

QModelIndex KVTableWidget::indexFromItem(const QTableWidgetItem* item) const
{
    const QPair<int, int> cell = m_model->CellOf(item);
    return cell.first < 0 ? QModelIndex() : m_model->index(cell.first, cell.second);
}

// Null for a cell without an item, and for an index of another model, whose row and column would
// mean nothing here.
QTableWidgetItem* KVTableWidget::itemFromIndex(const QModelIndex& index) const
{
    return index.isValid() && index.model() == m_model ? m_model->Item(index.row(), index.column()) : nullptr;
}

void KVTableWidget::ItemChanged(const QTableWidgetItem* item)
{
    m_model->ItemChanged(item);
}

void KVTableWidget::scrollToItem(const QTableWidgetItem* item, QAbstractItemView::ScrollHint hint)
{
    scrollTo(indexFromItem(item), hint);
}

void KVTableWidget::insertRow(int row)
{
    m_model->insertRows(row, 1);
}

void KVTableWidget::insertColumn(int column)
{
    m_model->insertColumns(column, 1);
}

void KVTableWidget::removeRow(int row)
{
    m_model->removeRows(row, 1);
}

void KVTableWidget::removeColumn(int column)
{
    m_model->removeColumns(column, 1);
}

// The selection goes first, while the items still exist: its signals hand out the previous current
// item, which Clear then deletes.
void KVTableWidget::clear()
{
    selectionModel()->clear();
    m_model->Clear();
}

void KVTableWidget::clearContents()
{
    m_model->ClearContents();
}

// The item signal comes first and only for a cell that holds an item; the cell signal follows
// either way. A column drawn by a data function is therefore heard through the cell signals. The
// click, activation and enter slots below work alike.
void KVTableWidget::slotPressed(const QModelIndex& index)
{
    if (QTableWidgetItem* pressed = itemFromIndex(index))
        emit itemPressed(pressed);
    emit cellPressed(index.row(), index.column());
}

void KVTableWidget::slotClicked(const QModelIndex& index)
{
    if (QTableWidgetItem* clicked = itemFromIndex(index))
        emit itemClicked(clicked);
    emit cellClicked(index.row(), index.column());
}

void KVTableWidget::slotDoubleClicked(const QModelIndex& index)
{
    if (QTableWidgetItem* clicked = itemFromIndex(index))
        emit itemDoubleClicked(clicked);
    emit cellDoubleClicked(index.row(), index.column());
}

void KVTableWidget::slotActivated(const QModelIndex& index)
{
    if (QTableWidgetItem* activated = itemFromIndex(index))
        emit itemActivated(activated);
    emit cellActivated(index.row(), index.column());
}

void KVTableWidget::slotEntered(const QModelIndex& index)
{
    if (QTableWidgetItem* entered = itemFromIndex(index))
        emit itemEntered(entered);
    emit cellEntered(index.row(), index.column());
}

void KVTableWidget::slotDataChanged(const QModelIndex& topLeft)
{
    if (QTableWidgetItem* changed = itemFromIndex(topLeft))
        emit itemChanged(changed);
    emit cellChanged(topLeft.row(), topLeft.column());
}

// An invalid index has row and column -1, so the first cell to become current reports (-1, -1) as
// the previous one. The item signal needs an item on one side only, so either pointer may be null.
void KVTableWidget::slotCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidgetItem* currentItem = itemFromIndex(current);
    QTableWidgetItem* previousItem = itemFromIndex(previous);
    if (currentItem || previousItem)
        emit currentItemChanged(currentItem, previousItem);
    emit currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
}

void KVTableWidget::SetCellDataFactory(int column, const CellDataFactory& factory)
{
    m_model->SetCellData(column, factory);
}

void KVTableWidget::SetCellWidgetFactory(int column, const CellWidgetFactory& factory)
{
    // The range 0..-1 holds no row, so every lazy widget of the column goes. Otherwise the build
    // pass, which skips cells that have a widget, would leave the old factory's widgets in place.
    DropCellWidgets(column, 0, -1);
    if (factory)
        m_factories.insert(column, factory);
    else
        m_factories.remove(column);
    slotScheduleCellWidgets();
}

QPair<int, int> KVTableWidget::VisibleRows() const
{
    const int rows = rowCount();
    if (rows == 0 || viewport()->height() <= 0)
        return qMakePair(-1, -1);
    const int first = rowAt(0);
    if (first < 0)
        return qMakePair(-1, -1);
    int last = rowAt(viewport()->height() - 1);
    // No row at the bottom edge means the table ends above it: with 5 rows of 30 pixels in a
    // viewport 400 high, rowAt(399) is -1 and the last row, 4, is taken.
    if (last < 0)
        last = rows - 1;
    return qMakePair(first, last);
}

void KVTableWidget::SetRowFiller(const RowFiller& filler)
{
    m_filler = filler;
    FillVisibleRows();
}

// The filler is handed the same rows again and again, before each paint too, so it has to cope
// with rows it has already filled.
void KVTableWidget::FillVisibleRows()
{
    if (!m_filler)
        return;
    const QPair<int, int> rows = VisibleRows();
    if (rows.first >= 0)
        m_filler(rows.first, rows.second);
}

// Null without a factory for the column, for a row outside the table, or when the factory returns
// null. A null is not remembered, so a later pass asks the factory again.
QWidget* KVTableWidget::BuildCellWidget(int row, int column)
{
    const auto factory = m_factories.constFind(column);
    if (factory == m_factories.constEnd() || row < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    QWidget* widget = (*factory)(row);
    if (widget) {
        setCellWidget(row, column, widget);
        // The persistent index follows its row when rows above it are inserted or removed, so the
        // right widget is dropped later.
        m_lazyCells.append(QPersistentModelIndex(m_model->index(row, column)));
    }
    return widget;
}

// Drops the lazy widgets of `column` (all columns for -1) whose rows lie
// outside keepFirst..keepLast.
void KVTableWidget::DropCellWidgets(int column, int keepFirst, int keepLast)
{
    // Backwards, so that removing an entry does not shift those still to be looked at.
    for (int i = m_lazyCells.size() - 1; i >= 0; --i) {
        const QPersistentModelIndex& index = m_lazyCells.at(i);
        if (!index.isValid()) {
            m_lazyCells.removeAt(i);
            continue;
        }
        if ((column >= 0 && index.column() != column) || (index.row() >= keepFirst && index.row() <= keepLast))
            continue;
        // Fetched before the cell is emptied, since indexWidget finds nothing afterwards. It is
        // null if removeCellWidget has already emptied the cell.
        QWidget* widget = indexWidget(index);
        setIndexWidget(index, nullptr);
        // Deleted from the event loop, because the call may come from one of the widget's own
        // signals.
        if (widget)
            widget->deleteLater();
        m_lazyCells.removeAt(i);
    }
}

void KVTableWidget::slotBuildVisibleCellWidgets()
{
    // Cleared before the filler and the factories run, so that a change they make to the rows can
    // post another pass.
    m_bBuildPending = false;
    FillVisibleRows();
    if (m_factories.isEmpty())
        return;
    const QPair<int, int> rows = VisibleRows();
    if (rows.first < 0)
        return;
    // Rows within a page of the view keep their widgets.
    const int page = rows.second - rows.first + 1;
    // For rows 100 to 119 in view a page is 20 rows, so widgets in rows 80 to 139 stay and one in
    // row 79 goes. New ones are built only for rows in view; the margin spares rebuilding on small
    // scrolls back and forth.
    DropCellWidgets(-1, rows.first - page, rows.second + page);
    for (auto it = m_factories.constBegin(); it != m_factories.constEnd(); ++it) {
        if (it.key() >= columnCount())
            continue;
        for (int row = rows.first; row <= rows.second; ++row) {
            if (!isRowHidden(row) && !indexWidget(m_model->index(row, it.key())))
                BuildCellWidget(row, it.key());
        }
    }
}

void KVTableWidget::slotScheduleCellWidgets()
{
    if (m_bBuildPending || (m_factories.isEmpty() && !m_filler))
        return;
    // The zero timer runs the pass from the event loop, after the change is complete, so a
    // thousand insertRow calls in one go lead to one pass. The timer is bound to the table and
    // dies with it.
    m_bBuildPending = true;
    QTimer::singleShot(0, this, &KVTableWidget::slotBuildVisibleCellWidgets);
}

// The base class moves the contents first, so that VisibleRows sees the new position. A sideways
// scroll brings no new rows and needs no pass, as widgets are built for every factory column, in
// view or not.
void KVTableWidget::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Filled and built at once, so the new rows are painted whole.
    if (dy != 0 && (!m_factories.isEmpty() || m_filler))
        slotBuildVisibleCellWidgets();
}

void KVTableWidget::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    slotScheduleCellWidgets();
}

void KVTableWidget::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    slotScheduleCellWidgets();
}

// Only the filler runs before a paint; cell widgets of such rows wait for the next build pass.
bool KVTableWidget::viewportEvent(QEvent* event)
{
    // Rows that came into view by a way no signal tells (a layout, a row
    // shown again) are filled before they are painted.
    if (event->type() == QEvent::Paint)
        FillVisibleRows();
    return QTableView::viewportEvent(event);
}
