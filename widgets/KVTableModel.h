#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

#include <functional>

class QTableWidgetItem;

// The rows of a KVTableWidget. A row costs nothing by itself: a cell shows
// the item set on it, else what its column's data function computes when the
// cell is painted, else nothing. Items are kept only for the cells given one,
// column by column, and are owned by the model.
class KVTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Cell data computed on demand: (row, role) -> value.
    using CellData = std::function<QVariant(int row, int role)>;

    explicit KVTableModel(QObject* parent = nullptr);
    ~KVTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;

    void SetRowCount(int rows);
    void SetColumnCount(int columns);

    QTableWidgetItem* Item(int row, int column) const;
    // Takes ownership; the previous item of the cell is deleted.
    void SetItem(int row, int column, QTableWidgetItem* item);
    // Gives up ownership; the cell becomes empty.
    QTableWidgetItem* TakeItem(int row, int column);
    // The cell of `item`, (-1, -1) when it is not in the table.
    QPair<int, int> CellOf(const QTableWidgetItem* item) const;
    // Repaints the cell of `item` after the caller changed it.
    void ItemChanged(const QTableWidgetItem* item);

    QTableWidgetItem* HeaderItem(Qt::Orientation orientation, int section) const;
    void SetHeaderItem(Qt::Orientation orientation, int section, QTableWidgetItem* item);
    QTableWidgetItem* TakeHeaderItem(Qt::Orientation orientation, int section);

    void SetCellData(int column, const CellData& data);

    // Both reset the model, as a QTableWidget does.
    // Deletes every item, header items included; the size stays.
    void Clear();
    // Deletes the cells' items; header items stay.
    void ClearContents();

private:
    QTableWidgetItem* CellItem(int row, int column) const;
    QTableWidgetItem* ItemForWriting(int row, int column);

    int m_rows = 0;
    int m_columns = 0;
    // Column by column; a column's vector is only as long as its last item.
    QVector<QVector<QTableWidgetItem*>> m_cells;
    QVector<QTableWidgetItem*> m_columnHeaders;
    QHash<int, QTableWidgetItem*> m_rowHeaders;
    QHash<int, CellData> m_cellData;
};
