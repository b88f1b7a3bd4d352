#pragma once

#include <QStyledItemDelegate>

class QCheckBox;

// Draws the large-file table's tick box (column 0) from at most four
// cached pictures and the thumbnail (column 1) scaled to 48 x 40, and
// toggles the tick on a press inside the box.
class CheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CheckBoxDelegate(QObject* parent = nullptr);
    ~CheckBoxDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where the tick box lies in a cell.
    static QRect BoxRect(const QRect& cell);

private:
    QCheckBox* m_pCheckBox;
};
