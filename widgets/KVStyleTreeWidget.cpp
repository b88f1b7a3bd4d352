/*
 * Keeps the tree's height to whole rows and builds one column's widgets on demand. Vertical
 * scrolls, resizes and relayouts each lead to fitWholeRows for the height and to
 * BuildVisibleItemWidgets for the widgets, at once or through a zero timer. m_lazyWidgets records
 * where the factory's widgets sit, so that dropping leaves widgets set from outside alone; its
 * indexes are persistent because rows can move or go meanwhile.
 */
#include "KVStyleTreeWidget.h"

#include "KVScrollBarLook.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

KVStyleTreeWidget::KVStyleTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    verticalScrollBar()->setStyleSheet(KVScrollBarLook::Silver());
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitWholeRows(); });
}

void KVStyleTreeWidget::SetItemWidgetFactory(int column, const ItemWidgetFactory& factory)
{
    // With no factory, BuildVisibleItemWidgets(true) spares no lazy widget, however near, and
    // returns before building.
    m_factory = nullptr;
    // Every widget of the old factory goes.
    BuildVisibleItemWidgets(true);
    m_factory = factory;
    m_nLazyColumn = column;
    BuildVisibleItemWidgets(false);
}

QWidget* KVStyleTreeWidget::ItemWidget(QTreeWidgetItem* item, int column)
{
    QWidget* widget = item ? itemWidget(item, column) : nullptr;
    if (!widget && item && column == m_nLazyColumn)
        widget = BuildItemWidget(item);
    return widget;
}

QTreeWidgetItem* KVStyleTreeWidget::ItemOfWidget(const QWidget* widget) const
{
    for (const QPersistentModelIndex& index : m_lazyWidgets) {
        if (widget && index.isValid() && indexWidget(index) == widget)
            return itemFromIndex(index);
    }
    return nullptr;
}

QWidget* KVStyleTreeWidget::BuildItemWidget(QTreeWidgetItem* item)
{
    if (!m_factory || item->treeWidget() != this || m_nLazyColumn >= columnCount())
        return nullptr;
    QWidget* widget = m_factory(item);
    if (widget) {
        setItemWidget(item, m_nLazyColumn, widget);
        m_lazyWidgets.append(QPersistentModelIndex(indexFromItem(item, m_nLazyColumn)));
    }
    return widget;
}

void KVStyleTreeWidget::BuildVisibleItemWidgets(bool drop)
{
    m_bBuildPending = false;
    const int height = viewport()->height();
    // Backwards, so removeAt does not shift the entries still to be visited.
    for (int i = m_lazyWidgets.size() - 1; i >= 0; --i) {
        // Rows removed took their widgets with them.
        const QPersistentModelIndex index = m_lazyWidgets.at(i);
        if (index.isValid()) {
            if (!drop)
                continue;
            const QRect rect = visualRect(index);
            // Rows within one viewport height of either edge stay: at a height of 300, a row with
            // its top at 599 is kept and one at 600 goes. A row under a collapsed parent has no
            // valid rectangle and goes too.
            if (m_factory && rect.isValid() && rect.bottom() >= -height && rect.top() < 2 * height)
                continue;
            QWidget* widget = indexWidget(index);
            setIndexWidget(index, nullptr);
            if (widget)
                widget->deleteLater();
        }
        m_lazyWidgets.removeAt(i);
    }
    if (!m_factory)
        return;
    for (QModelIndex row = indexAt(QPoint(1, 1)); row.isValid(); row = indexBelow(row)) {
        if (visualRect(row).top() >= height)
            break;
        QTreeWidgetItem* item = itemFromIndex(row);
        // A widget set with setItemWidget counts as present, so the factory does not replace it.
        if (item && !itemWidget(item, m_nLazyColumn))
            BuildItemWidget(item);
    }
}

void KVStyleTreeWidget::ScheduleItemWidgets()
{
    if (m_bBuildPending || !m_factory)
        return;
    // Several layouts in a row share one build, run once control is back in the event loop;
    // BuildVisibleItemWidgets clears the flag.
    m_bBuildPending = true;
    QTimer::singleShot(0, this, [this] { BuildVisibleItemWidgets(false); });
}

void KVStyleTreeWidget::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    fitWholeRows();
    if (m_factory)
        BuildVisibleItemWidgets(false);
}

void KVStyleTreeWidget::showEvent(QShowEvent* event)
{
    QTreeWidget::showEvent(event);
    ScheduleItemWidgets();
}

void KVStyleTreeWidget::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    // Built at once, so the rows come into view with their widgets.
    if (dy != 0 && m_factory)
        BuildVisibleItemWidgets(true);
}

void KVStyleTreeWidget::updateGeometries()
{
    QTreeWidget::updateGeometries();
    fitWholeRows();
    // Rows that came into view by a layout (rows added or removed).
    ScheduleItemWidgets();
}

void KVStyleTreeWidget::fitWholeRows()
{
    const QWidget* parent = parentWidget();
    if (!parent || !parent->layout())
        return;
    // The room down to the parent's bottom margin, less frame and header.
    const int offered = parent->height() - parent->layout()->contentsMargins().bottom() - y();
    const int chrome = 2 * frameWidth() + (isHeaderHidden() ? 0 : header()->height());
    // Measured from the parent, since the tree's own height is already capped. For a parent of
    // 400, margin 10, y 50, frame 1 and header 25, room is 340 - 27 = 313: ten rows of 30 fit and
    // the limit becomes 327.
    const int room = offered - chrome;
    const QModelIndex top = indexAt(QPoint(1, 1));
    int used = 0;
    bool more = false;
    for (QModelIndex row = top; row.isValid(); row = indexBelow(row)) {
        const int height = rowHeight(row);
        if (used + height > room) {
            more = true;
            break;
        }
        used += height;
    }
    // With the last row in view, the rows above it that fit join it: the
    // end shows as many whole rows as the room holds, none cut, and the
    // room under the last row stays smaller than a row.
    if (!more) {
        // If four rows of 30 remain from the top one down, used is 120; with a room of 313, six
        // rows above raise it to 300.
        for (QModelIndex row = indexAbove(top); row.isValid(); row = indexAbove(row)) {
            const int height = rowHeight(row);
            if (used + height > room)
                break;
            used += height;
        }
    }
    // With no rows, or a first row taller than the room, the cap is lifted.
    const int limit = used > 0 ? used + chrome : QWIDGETSIZE_MAX;
    // Setting only a changed limit ends the circle of resize, resizeEvent and fitWholeRows.
    if (maximumHeight() != limit)
        setMaximumHeight(limit);
}
