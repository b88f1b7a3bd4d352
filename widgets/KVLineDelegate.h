#pragma once

#include <QPen>
#include <QStyledItemDelegate>

class QTableView;

// Paints each cell as usual, then a light grey line along its bottom edge.
// The view it is made for owns it.
class KVLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit KVLineDelegate(QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPen m_pen;
};
