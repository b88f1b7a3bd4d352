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

QVector<KVCustomModelItem*>* KVCustomWidget::ModelItems()
{
    return &m_vModelItems;
}

void KVCustomWidget::updateDate(QVector<KVCustomModelItem*> rows)
{
    beginResetModel();
    if (rows.constData() != m_vModelItems.constData() || rows.size() != m_vModelItems.size()) {
        // Records of the old vector that the new one does not hold go.
        for (KVCustomModelItem* item : qAsConst(m_vModelItems)) {
            if (!rows.contains(item))
                delete item;
        }
        m_vModelItems = rows;
    }
    endResetModel();
}

void KVCustomWidget::clear()
{
    qDeleteAll(m_vModelItems);
    m_vModelItems.clear();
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
    const int row = index.row();
    if (row < 0 || row >= m_vModelItems.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    KVCustomModelItem* item = m_vModelItems.at(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case 2: return item->strName;
        case 3: return item->strFormat;
        case 4: return item->strSize;
        default: return QVariant();
        }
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
    if (role != Qt::UserRole || index.column() != 0 || index.row() < 0 || index.row() >= m_vModelItems.size())
        return false;
    m_vModelItems.at(index.row())->bIsChecked = value.toInt() == 1;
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
