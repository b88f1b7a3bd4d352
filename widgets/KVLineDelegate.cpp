/*
 * Draws each cell through the base delegate, then rules it off below.
 */
#include "KVLineDelegate.h"

#include <QPainter>
#include <QTableView>

// Width 0 makes a cosmetic pen, one pixel wide at any scale. The view's grid style is read once,
// so a later change does not reach the pen.
KVLineDelegate::KVLineDelegate(QTableView* view)
    : QStyledItemDelegate(view)
    , m_pen(QBrush(QColor(QStringLiteral("#e6e6e6"))), 0, view ? view->gridStyle() : Qt::SolidLine,
            Qt::SquareCap, Qt::BevelJoin)
{
}

void KVLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The current cell of a table with the keys draws no focus frame.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    // The view's painter goes on to other cells, so its pen is put back afterwards.
    const QPen previous = painter->pen();
    painter->setPen(m_pen);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(previous);
}
