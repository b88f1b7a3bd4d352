/*
 * Stores a table sparsely: each column holds item pointers only down to the last row written, and
 * a cell without an item takes its data from the column's function, if one is set. Stored items
 * belong to the model, and m_owned lists those in cells and headers so that none is taken twice.
 * Insertions and removals shift items, headers and column functions together between the begin and
 * end calls that views rely on. Setting or taking an item ends in a change signal.
 */
#include "KVTableModel.h"

#include <QTableWidgetItem>

#include <algorithm>

KVTableModel::KVTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

KVTableModel::~KVTableModel()
{
    for (QVector<QTableWidgetItem*>& cells : m_cells)
        qDeleteAll(cells);
    qDeleteAll(m_columnHeaders);
    qDeleteAll(m_rowHeaders);
}

int KVTableModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent gives zero, as Qt expects of a table.
    return parent.isValid() ? 0 : m_rows;
}

int KVTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QTableWidgetItem* KVTableModel::CellItem(int row, int column) const
{
    // The storage may be smaller than the table. After one item at row 5, column 2, m_cells has
    // three columns and the last has six entries; row 7 there gives null although the table may
    // have it.
    if (column < 0 || column >= m_cells.size())
        return nullptr;
    const QVector<QTableWidgetItem*>& cells = m_cells.at(column);
    return row >= 0 && row < cells.size() ? cells.at(row) : nullptr;
}

QVariant KVTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // An item hides the column's function for every role, including roles the item has no value
    // for.
    if (const QTableWidgetItem* item = CellItem(index.row(), index.column()))
        return item->data(role);
    const auto data = m_cellData.constFind(index.column());
    // Asked anew on each call; nothing is cached here.
    if (data != m_cellData.constEnd())
        return (*data)(index.row(), role);
    return QVariant();
}

QTableWidgetItem* KVTableModel::ItemForWriting(int row, int column)
{
    // The cell has to lie inside the table, as setData checks: SetItem deletes an item meant for
    // an outside cell, and the pointer returned would be dead.
    QTableWidgetItem* item = CellItem(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        SetItem(row, column, item);
    }
    return item;
}

bool KVTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An index kept from before rows or columns went may lie outside.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return false;
    ItemForWriting(index.row(), index.column())->setData(role, value);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags KVTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    if (const QTableWidgetItem* item = CellItem(index.row(), index.column()))
        return item->flags();
    // The flags of a fresh QTableWidgetItem, so a cell behaves the same before and after its first
    // write.
    return Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
        | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QVariant KVTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0 || section >= (orientation == Qt::Horizontal ? m_columns : m_rows))
        return QVariant();
    if (const QTableWidgetItem* item = HeaderItem(orientation, section))
        return item->data(role);
    // Sections without an item are numbered from one: section 0 shows 1.
    if (role == Qt::DisplayRole)
        return section + 1;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter);
    return QVariant();
}

bool KVTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (section < 0 || section >= (orientation == Qt::Horizontal ? m_columns : m_rows))
        return false;
    QTableWidgetItem* item = HeaderItem(orientation, section);
    if (!item) {
        item = new QTableWidgetItem;
        SetHeaderItem(orientation, section, item);
    }
    item->setData(role, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool KVTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // row may equal m_rows, which appends.
    if (parent.isValid() || count < 1 || row < 0 || row > m_rows)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    m_rows += count;
    for (QVector<QTableWidgetItem*>& cells : m_cells) {
        // A column that ends above the insertion point needs no change, since its missing entries
        // already read as null. Three entries with two rows inserted at 1 become five, with nulls
        // at 1 and 2.
        if (row < cells.size())
            cells.insert(row, count, nullptr);
    }
    if (!m_rowHeaders.isEmpty()) {
        // Built in a second hash because shifting in place could overwrite: with two rows inserted
        // at 3, header 3 moves to 5 while the old 5 may still be waiting.
        QHash<int, QTableWidgetItem*> moved;
        for (auto it = m_rowHeaders.constBegin(); it != m_rowHeaders.constEnd(); ++it)
            moved.insert(it.key() >= row ? it.key() + count : it.key(), it.value());
        m_rowHeaders = moved;
    }
    endInsertRows();
    return true;
}

bool KVTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > m_rows)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows -= count;
    for (QVector<QTableWidgetItem*>& cells : m_cells) {
        if (row >= cells.size())
            continue;
        // Cut to what is stored: removing four rows at 3 from a column of five entries gives end
        // 5, so two entries go.
        const int end = std::min(row + count, int(cells.size()));
        // Released before deletion, while the pointers are still valid entries of m_owned.
        std::for_each(cells.begin() + row, cells.begin() + end, [this](QTableWidgetItem* item) { Release(item); });
        qDeleteAll(cells.begin() + row, cells.begin() + end);
        cells.remove(row, end - row);
    }
    if (!m_rowHeaders.isEmpty()) {
        QHash<int, QTableWidgetItem*> kept;
        QList<QTableWidgetItem*> dropped;
        for (auto it = m_rowHeaders.constBegin(); it != m_rowHeaders.constEnd(); ++it) {
            if (it.key() < row)
                kept.insert(it.key(), it.value());
            else if (it.key() >= row + count)
                kept.insert(it.key() - count, it.value());
            else
                dropped.append(it.value());
        }
        for (QTableWidgetItem* item : qAsConst(dropped)) {
            Release(item);
            delete item;
        }
        m_rowHeaders = kept;
    }
    endRemoveRows();
    return true;
}

bool KVTableModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || column < 0 || column > m_columns)
        return false;
    beginInsertColumns(QModelIndex(), column, column + count - 1);
    m_columns += count;
    if (column < m_cells.size())
        m_cells.insert(column, count, QVector<QTableWidgetItem*>());
    if (column < m_columnHeaders.size())
        m_columnHeaders.insert(column, count, nullptr);
    // Each function follows its column. Keys past the last column shift as well, so set a function
    // after its column exists.
    QHash<int, CellData> moved;
    for (auto it = m_cellData.constBegin(); it != m_cellData.constEnd(); ++it)
        moved.insert(it.key() >= column ? it.key() + count : it.key(), it.value());
    m_cellData = moved;
    endInsertColumns();
    return true;
}

bool KVTableModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1 || column < 0 || column + count > m_columns)
        return false;
    beginRemoveColumns(QModelIndex(), column, column + count - 1);
    m_columns -= count;
    for (int c = column; c < column + count && c < m_cells.size(); ++c) {
        for (QTableWidgetItem* item : qAsConst(m_cells[c]))
            Release(item);
        qDeleteAll(m_cells[c]);
    }
    // remove needs a count that fits: with four stored columns, removing three at 2 takes out two.
    if (column < m_cells.size())
        m_cells.remove(column, std::min(count, int(m_cells.size()) - column));
    for (int c = column; c < column + count && c < m_columnHeaders.size(); ++c) {
        Release(m_columnHeaders.at(c));
        delete m_columnHeaders.at(c);
    }
    if (column < m_columnHeaders.size())
        m_columnHeaders.remove(column, std::min(count, int(m_columnHeaders.size()) - column));
    QHash<int, CellData> kept;
    for (auto it = m_cellData.constBegin(); it != m_cellData.constEnd(); ++it) {
        if (it.key() < column)
            kept.insert(it.key(), it.value());
        else if (it.key() >= column + count)
            kept.insert(it.key() - count, it.value());
    }
    m_cellData = kept;
    endRemoveColumns();
    return true;
}

void KVTableModel::SetRowCount(int rows)
{
    // A negative count means zero. Changes happen at the end: going from 10 rows to 7 calls
    // removeRows(7, 3).
    rows = std::max(rows, 0);
    if (rows > m_rows)
        insertRows(m_rows, rows - m_rows);
    else if (rows < m_rows)
        removeRows(rows, m_rows - rows);
}

void KVTableModel::SetColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns > m_columns)
        insertColumns(m_columns, columns - m_columns);
    else if (columns < m_columns)
        removeColumns(columns, m_columns - columns);
}

QTableWidgetItem* KVTableModel::Item(int row, int column) const
{
    return CellItem(row, column);
}

void KVTableModel::SetItem(int row, int column, QTableWidgetItem* item)
{
    // The model takes the item over even if the cell does not exist, so it is deleted here and the
    // caller must not use it again.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) {
        delete item;
        return;
    }
    QTableWidgetItem* old = CellItem(row, column);
    // Adopted before the old item goes. An item already in the table, even in this very cell, is
    // refused and stays put, so the delete below cannot hit the item being stored.
    if (item && !Adopt(item))
        return;
    if (item) {
        if (m_cells.size() <= column)
            m_cells.resize(column + 1);
        QVector<QTableWidgetItem*>& cells = m_cells[column];
        // Grown just far enough: row 5 in an empty column makes six entries, five of them null.
        if (cells.size() <= row)
            cells.resize(row + 1);
        cells[row] = item;
    } else if (old) {
        m_cells[column][row] = nullptr;
    }
    Release(old);
    // The slot has its new value by now, so a view that reads the cell on dataChanged does not
    // meet the deleted item.
    delete old;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

QTableWidgetItem* KVTableModel::TakeItem(int row, int column)
{
    QTableWidgetItem* item = CellItem(row, column);
    if (item) {
        // Ownership passes to the caller, who may set the item again; the cell falls back to the
        // column's function.
        Release(item);
        m_cells[column][row] = nullptr;
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed);
    }
    return item;
}

QPair<int, int> KVTableModel::CellOf(const QTableWidgetItem* item) const
{
    if (item) {
        // Searches column by column, so the cost grows with the stored entries. Null, header items
        // and unknown items give (-1, -1).
        for (int column = 0; column < m_cells.size(); ++column) {
            const int row = m_cells.at(column).indexOf(const_cast<QTableWidgetItem*>(item));
            if (row >= 0)
                return qMakePair(row, column);
        }
    }
    return qMakePair(-1, -1);
}

void KVTableModel::ItemChanged(const QTableWidgetItem* item)
{
    // An item outside a QTableWidget tells no one when it is changed directly; whoever does so
    // calls this to have the cell repainted.
    const QPair<int, int> cell = CellOf(item);
    if (cell.first >= 0) {
        const QModelIndex changed = index(cell.first, cell.second);
        emit dataChanged(changed, changed);
    }
}

QTableWidgetItem* KVTableModel::HeaderItem(Qt::Orientation orientation, int section) const
{
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columnHeaders.size() ? m_columnHeaders.at(section) : nullptr;
    // Row headers sit in a hash, so one on a distant row costs a single entry.
    return m_rowHeaders.value(section, nullptr);
}

void KVTableModel::SetHeaderItem(Qt::Orientation orientation, int section, QTableWidgetItem* item)
{
    if (section < 0 || section >= (orientation == Qt::Horizontal ? m_columns : m_rows)) {
        delete item;
        return;
    }
    QTableWidgetItem* old = HeaderItem(orientation, section);
    if (item && !Adopt(item))
        return;
    Release(old);
    if (orientation == Qt::Horizontal) {
        if (m_columnHeaders.size() <= section)
            m_columnHeaders.resize(section + 1);
        m_columnHeaders[section] = item;
    } else if (item) {
        // Null is not stored for rows, so an empty hash means there are no row headers and the row
        // changes can skip them.
        m_rowHeaders.insert(section, item);
    } else {
        m_rowHeaders.remove(section);
    }
    delete old;
    emit headerDataChanged(orientation, section, section);
}

QTableWidgetItem* KVTableModel::TakeHeaderItem(Qt::Orientation orientation, int section)
{
    QTableWidgetItem* item = HeaderItem(orientation, section);
    if (!item)
        return nullptr;
    Release(item);
    // HeaderItem found an item, so section is within the vector.
    if (orientation == Qt::Horizontal)
        m_columnHeaders[section] = nullptr;
    else
        m_rowHeaders.remove(section);
    emit headerDataChanged(orientation, section, section);
    return item;
}

void KVTableModel::SetCellData(int column, const CellData& data)
{
    if (data)
        m_cellData.insert(column, data);
    else
        m_cellData.remove(column);
    // The whole column may look different now. Without rows there is no valid index to report.
    // Cells with items keep showing those.
    if (m_rows > 0 && column >= 0 && column < m_columns)
        emit dataChanged(index(0, column), index(m_rows - 1, column));
}

void KVTableModel::ClearContents()
{
    beginResetModel();
    for (QVector<QTableWidgetItem*>& cells : m_cells) {
        // Released one by one because m_owned also holds the header items, which stay. The table's
        // size and the column functions stay too.
        for (QTableWidgetItem* item : qAsConst(cells))
            Release(item);
        qDeleteAll(cells);
    }
    m_cells.clear();
    endResetModel();
}

void KVTableModel::Clear()
{
    beginResetModel();
    for (QVector<QTableWidgetItem*>& cells : m_cells)
        qDeleteAll(cells);
    m_cells.clear();
    qDeleteAll(m_columnHeaders);
    m_columnHeaders.clear();
    qDeleteAll(m_rowHeaders);
    m_rowHeaders.clear();
    // Cells and headers are both gone, so the set can be emptied in one go. Row and column counts
    // and the column functions remain.
    m_owned.clear();
    endResetModel();
}

// A table takes an item only once, as a QTableWidget does.
bool KVTableModel::Adopt(QTableWidgetItem* item)
{
    // An item held in two places would be deleted twice.
    if (m_owned.contains(item)) {
        qWarning("KVTableWidget: cannot insert an item that is already in the table");
        return false;
    }
    m_owned.insert(item);
    return true;
}

void KVTableModel::Release(const QTableWidgetItem* item)
{
    // Only forgets the item; deleting it or handing it out is up to the caller. An address left
    // behind could match a later item allocated at the same place, and Adopt would refuse that
    // one.
    if (item)
        m_owned.remove(item);
}
