#include "KVStyleTableWidget.h"

#include "KVScrollBarLook.h"
#include "NoFocusDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

KVStyleTableWidget::KVStyleTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    horizontalHeader()->setMinimumHeight(40);
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section {background-color: #A0CDFF;color: #444444;border: 1px solid #FF0000;"
        "border-width:1px 1px 1px 1px;border-color: #FF0000;}"
        "QHeaderView::section:checked{background-color: #A0CDFF;}"
        "QHeaderView::down-arrow {image: url(down_arrow.png);}"
        "QHeaderView::up-arrow {image: url(up_arrow.png);}"));
    horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar{background:transparent; width: 10px;}"
        "QScrollBar:vertical{padding-left:0px; padding-right:0px; border-left:0px solid; border-right:0px solid}"
        "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}"
        "QScrollBar{background:transparent; height:10px;}"
        "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}"));
    verticalScrollBar()->setStyleSheet(KVScrollBarLook::Silver());
    setStyleSheet(QStringLiteral(
        "color: black;background-color: #ffffff;alternate-background-color: #ffffff;"
        "selection-color: black;selection-background-color: #ffffff;gridline-color: #e8e8e8;"
        "border: 0px solid #A0CDFF;border-color: #A0CDFF;"));
    setItemDelegate(new NoFocusDelegate(this));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    // Rows that come into view by insertion, a reset or a new row height.
    connect(model(), SIGNAL(rowsInserted(QModelIndex, int, int)), this, SLOT(slotScheduleCellWidgets()));
    connect(model(), SIGNAL(rowsRemoved(QModelIndex, int, int)), this, SLOT(slotScheduleCellWidgets()));
    connect(model(), SIGNAL(modelReset()), this, SLOT(slotScheduleCellWidgets()));
    connect(model(), SIGNAL(layoutChanged()), this, SLOT(slotScheduleCellWidgets()));
    connect(verticalHeader(), SIGNAL(sectionResized(int, int, int)), this, SLOT(slotScheduleCellWidgets()));
}

void KVStyleTableWidget::SetCellWidgetFactory(int column, const CellWidgetFactory& factory)
{
    DropCellWidgets(column, 0, -1);
    if (factory)
        m_factories.insert(column, factory);
    else
        m_factories.remove(column);
    slotScheduleCellWidgets();
}

QWidget* KVStyleTableWidget::cellWidget(int row, int column)
{
    QWidget* widget = QTableWidget::cellWidget(row, column);
    if (!widget)
        widget = BuildCellWidget(row, column);
    return widget;
}

QPair<int, int> KVStyleTableWidget::VisibleRows() const
{
    const int rows = rowCount();
    if (rows == 0 || viewport()->height() <= 0)
        return qMakePair(-1, -1);
    int first = rowAt(0);
    if (first < 0)
        return qMakePair(-1, -1);
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    return qMakePair(first, last);
}

QWidget* KVStyleTableWidget::BuildCellWidget(int row, int column)
{
    const auto factory = m_factories.constFind(column);
    if (factory == m_factories.constEnd() || row < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    QWidget* widget = (*factory)(row);
    if (widget) {
        setCellWidget(row, column, widget);
        m_lazyCells.append(QPersistentModelIndex(model()->index(row, column)));
    }
    return widget;
}

// Drops the lazy widgets of `column` (all columns for -1) whose rows lie
// outside keepFirst..keepLast.
void KVStyleTableWidget::DropCellWidgets(int column, int keepFirst, int keepLast)
{
    for (int i = m_lazyCells.size() - 1; i >= 0; --i) {
        const QPersistentModelIndex& index = m_lazyCells.at(i);
        if (!index.isValid()) {
            m_lazyCells.removeAt(i);
            continue;
        }
        if ((column >= 0 && index.column() != column) || (index.row() >= keepFirst && index.row() <= keepLast))
            continue;
        QWidget* widget = QTableWidget::cellWidget(index.row(), index.column());
        removeCellWidget(index.row(), index.column());
        if (widget)
            widget->deleteLater();
        m_lazyCells.removeAt(i);
    }
}

void KVStyleTableWidget::slotBuildVisibleCellWidgets()
{
    m_bBuildPending = false;
    if (m_factories.isEmpty())
        return;
    const QPair<int, int> rows = VisibleRows();
    if (rows.first < 0)
        return;
    // Rows within a page of the view keep their widgets.
    const int page = rows.second - rows.first + 1;
    DropCellWidgets(-1, rows.first - page, rows.second + page);
    for (auto it = m_factories.constBegin(); it != m_factories.constEnd(); ++it) {
        if (it.key() >= columnCount())
            continue;
        for (int row = rows.first; row <= rows.second; ++row) {
            if (!isRowHidden(row) && !QTableWidget::cellWidget(row, it.key()))
                BuildCellWidget(row, it.key());
        }
    }
}

void KVStyleTableWidget::slotScheduleCellWidgets()
{
    if (m_bBuildPending || m_factories.isEmpty())
        return;
    m_bBuildPending = true;
    QTimer::singleShot(0, this, SLOT(slotBuildVisibleCellWidgets()));
}

void KVStyleTableWidget::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // Built at once, so the new rows are painted with their widgets.
    if (dy != 0 && !m_factories.isEmpty())
        slotBuildVisibleCellWidgets();
}

void KVStyleTableWidget::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    slotScheduleCellWidgets();
}

void KVStyleTableWidget::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    slotScheduleCellWidgets();
}
