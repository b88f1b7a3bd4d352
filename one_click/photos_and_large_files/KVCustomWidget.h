#pragma once

#include "KVCustomModelItem.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <functional>

// The large-file table's model: column 0 the tick (in Qt::UserRole, 2 or
// 0), column 1 the thumbnail path (Qt::UserRole), then name, format and
// size. The owner gives the row count and a maker (SetRows): a row is
// made when it is first asked for, so only rows near the view exist.
class KVCustomWidget : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Fills a new row from the record at that position.
    using RowMaker = std::function<void(int row, KVCustomModelItem& item)>;

    explicit KVCustomWidget(QObject* parent = nullptr);
    ~KVCustomWidget() override;

    // The rows; null where a row is not made yet.
    const QVector<KVCustomModelItem*>& ModelItems() const;
    void SetRows(int count, RowMaker maker);
    // The row, made now if it was not; null outside the rows.
    KVCustomModelItem* Item(int row) const;
    // The row if it is made, else null.
    KVCustomModelItem* MadeItem(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Rows are made on a read too.
    mutable QVector<KVCustomModelItem*> m_vModelItems;
    RowMaker m_maker;
    QStringList m_obLHeader;
};
