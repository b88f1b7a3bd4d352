#pragma once

#include <QHash>
#include <QTableWidget>

#include <functional>

// The styled table of the viewers: blue header, white body, thin scroll bars,
// no focus frame, whole-row single selection, no editing.
//
// For long tables a column can build its cell widgets lazily: with a factory
// set, a cell's widget is made only when its row comes near the view (or when
// cellWidget asks for it), and dropped again once the row is a page or more
// out of view. A table of many thousands of rows so holds a few dozen
// widgets. A factory builds each widget from the row's record, since a row's
// widget may be built more than once; nobody keeps pointers to them.
class KVStyleTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    using CellWidgetFactory = std::function<QWidget*(int row)>;

    explicit KVStyleTableWidget(QWidget* parent = nullptr);

    // Builds the widgets of `column` on demand with `factory` (the table
    // becomes their parent). Setting a factory again rebuilds the column's
    // widgets in view (after the records changed); an empty one switches the
    // column back to plain cell widgets.
    void SetCellWidgetFactory(int column, const CellWidgetFactory& factory);
    // As QTableWidget::cellWidget, building a lazy cell's widget first.
    QWidget* cellWidget(int row, int column);
    // The rows currently in view, first and last (-1, -1 for none).
    QPair<int, int> VisibleRows() const;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void slotBuildVisibleCellWidgets();
    void slotScheduleCellWidgets();

private:
    QWidget* BuildCellWidget(int row, int column);

    void DropCellWidgets(int column, int keepFirst, int keepLast);

    QHash<int, CellWidgetFactory> m_factories;
    QList<QPersistentModelIndex> m_lazyCells;
    bool m_bBuildPending = false;
};
