#pragma once

#include "KVTableModel.h"

#include <QTableView>
#include <QTableWidgetItem>

#include <functional>

// A table view with the calls and signals of QTableWidget, over a model in
// which a row costs nothing until it is given items (KVTableModel): a table
// of a million rows opens as fast as a plain QTableView.
//
// Long lists need no items at all: a column can compute its cells when they
// are painted (SetCellDataFactory) and build its cell widgets only for rows
// near the view (SetCellWidgetFactory).
//
// Differences from QTableWidget: an item does not know its table, so
// item->row(), item->column() and item->tableWidget() give -1, -1 and null
// (ask the table: row(item), column(item)); an item changed after it was set
// shows its change at the next repaint, or at once after ItemChanged(item).
// Delete items only through the table (setItem, takeItem, removeRow, clear).
class KVTableWidget : public QTableView
{
    Q_OBJECT

public:
    using CellWidgetFactory = std::function<QWidget*(int row)>;
    using CellDataFactory = KVTableModel::CellData;
    using RowFiller = std::function<void(int first, int last)>;

    explicit KVTableWidget(QWidget* parent = nullptr);
    KVTableWidget(int rows, int columns, QWidget* parent = nullptr);

    void setRowCount(int rows);
    int rowCount() const;
    void setColumnCount(int columns);
    int columnCount() const;

    int row(const QTableWidgetItem* item) const;
    int column(const QTableWidgetItem* item) const;
    QTableWidgetItem* item(int row, int column) const;
    void setItem(int row, int column, QTableWidgetItem* item);
    QTableWidgetItem* takeItem(int row, int column);

    QTableWidgetItem* verticalHeaderItem(int row) const;
    void setVerticalHeaderItem(int row, QTableWidgetItem* item);
    QTableWidgetItem* takeVerticalHeaderItem(int row);
    QTableWidgetItem* horizontalHeaderItem(int column) const;
    void setHorizontalHeaderItem(int column, QTableWidgetItem* item);
    QTableWidgetItem* takeHorizontalHeaderItem(int column);
    void setVerticalHeaderLabels(const QStringList& labels);
    void setHorizontalHeaderLabels(const QStringList& labels);

    int currentRow() const;
    int currentColumn() const;
    QTableWidgetItem* currentItem() const;
    void setCurrentItem(QTableWidgetItem* item);
    void setCurrentItem(QTableWidgetItem* item, QItemSelectionModel::SelectionFlags command);
    void setCurrentCell(int row, int column);
    void setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command);

    using QTableView::closePersistentEditor;
    using QTableView::isPersistentEditorOpen;
    using QTableView::openPersistentEditor;
    void openPersistentEditor(QTableWidgetItem* item);
    void closePersistentEditor(QTableWidgetItem* item);
    bool isPersistentEditorOpen(QTableWidgetItem* item) const;
    void editItem(QTableWidgetItem* item);

    // As QTableWidget::cellWidget; a lazy cell's widget is built first.
    QWidget* cellWidget(int row, int column);
    void setCellWidget(int row, int column, QWidget* widget);
    void removeCellWidget(int row, int column);

    QList<QTableWidgetItem*> selectedItems() const;
    QList<QTableWidgetItem*> findItems(const QString& text, Qt::MatchFlags flags) const;
    using QTableView::indexAt;
    QTableWidgetItem* itemAt(const QPoint& point) const;
    QTableWidgetItem* itemAt(int x, int y) const;
    QRect visualItemRect(const QTableWidgetItem* item) const;
    QModelIndex indexFromItem(const QTableWidgetItem* item) const;
    QTableWidgetItem* itemFromIndex(const QModelIndex& index) const;

    // Repaints the cell of an item changed after it was set.
    void ItemChanged(const QTableWidgetItem* item);

    // Computes the cells of `column` from their row when they are painted
    // (cells holding an item show the item); an empty function stops it.
    void SetCellDataFactory(int column, const CellDataFactory& factory);
    // Builds the widgets of `column` on demand with `factory` (the table
    // becomes their parent): a cell's widget is made when its row comes near
    // the view (or when cellWidget asks for it) and dropped again once the row
    // is a page or more out of view, so a long table holds a few dozen
    // widgets. A row's widget may be built more than once, so build it from
    // the row's record and keep no pointer to it. Setting a factory again
    // rebuilds the column's widgets in view; an empty one switches the column
    // back to plain cell widgets.
    void SetCellWidgetFactory(int column, const CellWidgetFactory& factory);
    // The rows currently in view, first and last (-1, -1 for none).
    QPair<int, int> VisibleRows() const;
    // Gives rows their items as they come into view: `filler` is called with
    // the rows in view (first, last) whenever they may have changed (a
    // scroll, a jump, a resize, a new row count) and before the view is
    // painted, before the cell widgets of those rows are built. An empty
    // function stops it.
    void SetRowFiller(const RowFiller& filler);

public slots:
    void scrollToItem(const QTableWidgetItem* item, QAbstractItemView::ScrollHint hint = EnsureVisible);
    void insertRow(int row);
    void insertColumn(int column);
    void removeRow(int row);
    void removeColumn(int column);
    void clear();
    void clearContents();

signals:
    void itemPressed(QTableWidgetItem* item);
    void itemClicked(QTableWidgetItem* item);
    void itemDoubleClicked(QTableWidgetItem* item);
    void itemActivated(QTableWidgetItem* item);
    void itemEntered(QTableWidgetItem* item);
    void itemChanged(QTableWidgetItem* item);
    void currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void itemSelectionChanged();
    void cellPressed(int row, int column);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void cellActivated(int row, int column);
    void cellEntered(int row, int column);
    void cellChanged(int row, int column);
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private slots:
    void slotPressed(const QModelIndex& index);
    void slotClicked(const QModelIndex& index);
    void slotDoubleClicked(const QModelIndex& index);
    void slotActivated(const QModelIndex& index);
    void slotEntered(const QModelIndex& index);
    void slotDataChanged(const QModelIndex& topLeft);
    void slotCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void slotBuildVisibleCellWidgets();
    void slotScheduleCellWidgets();

private:
    // The model is the table's own.
    void setModel(QAbstractItemModel* model) override;

    QWidget* BuildCellWidget(int row, int column);
    void FillVisibleRows();
    void DropCellWidgets(int column, int keepFirst, int keepLast);

    KVTableModel* m_model;
    QHash<int, CellWidgetFactory> m_factories;
    RowFiller m_filler;
    QList<QPersistentModelIndex> m_lazyCells;
    bool m_bBuildPending = false;
};
