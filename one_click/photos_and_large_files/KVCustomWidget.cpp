/*
 * Keeps a vector of row pointers that starts all null and fills as the view reads: data() goes
 * through Item(), which runs the maker, while MadeItem() only looks. The model owns the rows and
 * deletes them in SetRows() and in the destructor, so a row pointer must not be kept across
 * either.
 */
#include "KVCustomWidget.h"

KVCustomWidget::KVCustomWidget(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_obLHeader << QString() << tr("Thumbnail") << tr("Name") << tr("Format") << tr("Size");
}

KVCustomWidget::~KVCustomWidget()
{
    qDeleteAll(m_vModelItems);
}

const QVector<KVCustomModelItem*>& KVCustomWidget::ModelItems() const
{
    return m_vModelItems;
}

void KVCustomWidget::SetRows(int count, RowMaker maker)
{
    // The reset brackets the swap, so that views drop their indexes to the old rows. A negative
    // count gives an empty table.
    beginResetModel();
    qDeleteAll(m_vModelItems);
    m_vModelItems.fill(nullptr, qMax(0, count));
    m_maker = std::move(maker);
    endResetModel();
}

KVCustomModelItem* KVCustomWidget::Item(int row) const
{
    if (row < 0 || row >= m_vModelItems.size())
        return nullptr;
    // A reference to the slot, so the new row lands in the vector itself and the next call finds
    // it there.
    KVCustomModelItem*& item = m_vModelItems[row];
    if (!item && m_maker) {
        item = new KVCustomModelItem;
        m_maker(row, *item);
    }
    return item;
}

KVCustomModelItem* KVCustomWidget::MadeItem(int row) const
{
    return row >= 0 && row < m_vModelItems.size() ? m_vModelItems.at(row) : nullptr;
}

int KVCustomWidget::rowCount(const QModelIndex&) const
{
    return m_vModelItems.size();
}

int KVCustomWidget::columnCount(const QModelIndex&) const
{
    return m_obLHeader.size();
}

QVariant KVCustomWidget::data(const QModelIndex& index, int role) const
{
    KVCustomModelItem* item = Item(index.row());
    if (!item)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case 2: return item->strName;
        case 3: return item->strFormat;
        case 4: return item->strSize;
        default: return QVariant();
        }
    // The tick is given as 2 or 0, the values of Qt::Checked and Qt::Unchecked.
    case Qt::UserRole:
        if (index.column() == 0)
            return item->bIsChecked ? 2 : 0;
        if (index.column() == 1)
            return item->Thumbnail();
        return QVariant();
    default:
        return QVariant();
    }
}

bool KVCustomWidget::setData(const QModelIndex& index, const QVariant& value, int role)
{
    KVCustomModelItem* item = role == Qt::UserRole && index.column() == 0 ? Item(index.row()) : nullptr;
    if (!item)
        return false;
    // Writing uses other numbers than reading: 1 ticks the row and data() then reports 2; any
    // other value unticks it.
    item->bIsChecked = value.toInt() == 1;
    return true;
}

QVariant KVCustomWidget::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_obLHeader.size() ? m_obLHeader.at(section) : QString();
}

Qt::ItemFlags KVCustomWidget::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
