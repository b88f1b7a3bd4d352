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
    int used = 0;
    bool more = false;
    // Counted from the first row, not the top one in view: the height stays
    // the same wherever the tree is scrolled, so its end shows as many rows
    // as its start and nothing is left free under the last one.
    const QModelIndex firstRow = model() ? model()->index(0, 0) : QModelIndex();
    for (QModelIndex row = firstRow; row.isValid(); row = indexBelow(row)) {
        const int height = rowHeight(row);
        if (used + height > room) {
            more = true;
            break;
        }
        used += height;
    }
    const int limit = more && used > 0 ? used + chrome : QWIDGETSIZE_MAX;
    if (maximumHeight() != limit)
        setMaximumHeight(limit);
}
