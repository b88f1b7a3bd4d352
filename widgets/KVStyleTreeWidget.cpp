#include "KVStyleTreeWidget.h"

#include "KVScrollBarLook.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>

KVStyleTreeWidget::KVStyleTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    verticalScrollBar()->setStyleSheet(KVScrollBarLook::Silver());
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitWholeRows(); });
}

void KVStyleTreeWidget::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    fitWholeRows();
}

void KVStyleTreeWidget::updateGeometries()
{
    QTreeWidget::updateGeometries();
    fitWholeRows();
}

void KVStyleTreeWidget::fitWholeRows()
{
    const QWidget* parent = parentWidget();
    if (!parent || !parent->layout())
        return;
    // The room down to the parent's bottom margin, less frame and header.
    const int offered = parent->height() - parent->layout()->contentsMargins().bottom() - y();
    const int chrome = 2 * frameWidth() + (isHeaderHidden() ? 0 : header()->height());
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
        for (QModelIndex row = indexAbove(top); row.isValid(); row = indexAbove(row)) {
            const int height = rowHeight(row);
            if (used + height > room)
                break;
            used += height;
        }
    }
    const int limit = used > 0 ? used + chrome : QWIDGETSIZE_MAX;
    if (maximumHeight() != limit)
        setMaximumHeight(limit);
}
