#pragma once

#include "KVCustomModelItem.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The large-file table's model: column 0 the tick (in Qt::UserRole, 2 or
// 0), column 1 the thumbnail path (Qt::UserRole), then name, format and
// size. The owner appends rows to the row vector and calls updateDate.
class KVCustomWidget : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit KVCustomWidget(QObject* parent = nullptr);
    ~KVCustomWidget() override;

    QVector<KVCustomModelItem*>* ModelItems();
    void updateDate(QVector<KVCustomModelItem*> rows);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVector<KVCustomModelItem*> m_vModelItems;
    QStringList m_obLHeader;
};
