#pragma once

#include <QSet>
#include <QStyledItemDelegate>

class QCheckBox;

// Draws the large-file table's tick box (column 0) from at most four
// cached pictures and the thumbnail (column 1) scaled to 48 x 40, and
// toggles the tick on a press inside the box. A thumbnail is decoded on a
// worker thread within the picture budget; the cell stays empty until
// thumbnailReady, after which it is drawn from the cache.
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

signals:
    // The thumbnail of a file is decoded (or known to be none): repaint.
    void thumbnailReady(const QString& path);

private:
    QPixmap Thumbnail(const QString& path) const;

    mutable QSet<QString> m_pending;
    QCheckBox* m_pCheckBox;
};
