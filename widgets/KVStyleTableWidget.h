#pragma once

#include <QHash>
#include <QTableWidget>

#include <functional>

// The styled table of the viewers: blue header, white body, thin scroll bars,
// no focus frame, whole-row single selection, no editing.
//
// For long tables a column can build its cell widgets lazily: with a factory
// set, a cell's widget is made only when its row comes into view (or when
// cellWidget asks for it), so a table of many thousands of rows holds widgets
// only for the rows the user has seen.
class KVStyleTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    using CellWidgetFactory = std::function<QWidget*(int row)>;

    explicit KVStyleTableWidget(QWidget* parent = nullptr);

    // Builds the widgets of `column` on demand with `factory` (the table
    // becomes their parent). An empty factory switches this off.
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

    QHash<int, CellWidgetFactory> m_factories;
    bool m_bBuildPending = false;
};
