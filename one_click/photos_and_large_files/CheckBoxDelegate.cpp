/*
 * Paints the tick and thumbnail cells of a table and turns a press on the tick box into a model
 * change. Both columns read Qt::UserRole, as a tick value in column 0 and a file path in column 1.
 * Pictures are looked up in the application-wide QPixmapCache; a missing thumbnail is requested
 * once, with its path kept in m_pending until the result is cached.
 */
#include "CheckBoxDelegate.h"

#include "OneKeyLook.h"
#include "PictureBudget.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace {
const QSize kThumbnail(48, 40);

QString thumbnailKey(const QString& path)
{
    return QStringLiteral("LARGEFILE:") + path;
}
} // namespace

QPixmap CheckBoxDelegate::Thumbnail(const QString& path) const
{
    QPixmap scaled;
    if (QPixmapCache::find(thumbnailKey(path), &scaled) || m_pending.contains(path))
        return scaled;
    // Decoded off the paint path; the next paint takes it from the cache.
    m_pending.insert(path);
    auto* self = const_cast<CheckBoxDelegate*>(this);
    // QPixmap and QPixmapCache belong to the GUI thread, so this callback has to run there. The
    // picture is cached before the signal, so a repaint it triggers can find it.
    PictureBudget::ReadLater(path, kThumbnail, self, [self, path](const QImage& image) {
        // A file that is no picture (or over the budget) is remembered as such too.
        QPixmapCache::insert(thumbnailKey(path), QPixmap::fromImage(image));
        self->m_pending.remove(path);
        emit self->thumbnailReady(path);
    });
    return scaled;
}

CheckBoxDelegate::CheckBoxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_pCheckBox(new QCheckBox)
{
    // The box has no parent and is not shown; it serves as a stamp for paint, and the destructor
    // has to delete it.
    m_pCheckBox->setStyleSheet(OneKeyLook::CheckBoxIndicatorStyle());
    m_pCheckBox->setFixedSize(12, 12);
}

CheckBoxDelegate::~CheckBoxDelegate()
{
    delete m_pCheckBox;
}

QRect CheckBoxDelegate::BoxRect(const QRect& cell)
{
    // A cell at (100, 50) has its box at x 128 to 139 and y 70 to 81. Painting and hit testing
    // share this, so they cannot drift apart.
    return QRect(cell.x() + 28, cell.y() + 20, 12, 12);
}

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int x = option.rect.x();
    const int y = option.rect.y();
    if (index.column() == 1) {
        const QString path = index.data(Qt::UserRole).toString();
        if (path.isEmpty())
            return;
        const QPixmap picture = Thumbnail(path);
        if (!picture.isNull())
            painter->drawPixmap(QRect(x + 26, y + 4, 48, 41), picture);
        return;
    }
    if (index.column() == 0) {
        // The values are those of Qt::CheckState, 0 for unticked and 2 for ticked; a selected
        // ticked row is cached as CHECKBOX:1.2.
        const int value = index.data(Qt::UserRole).toInt();
        if (value == 0)
            m_pCheckBox->setCheckState(Qt::Unchecked);
        else if (value == 2)
            m_pCheckBox->setCheckState(Qt::Checked);
        const QString key = QStringLiteral("CHECKBOX:%1.%2")
                                .arg(option.state & QStyle::State_Selected ? 1 : 0)
                                .arg(value);
        QPixmap box;
        if (!QPixmapCache::find(key, &box)) {
            box = QPixmap(m_pCheckBox->size());
            // A new QPixmap starts with undefined contents, so it is cleared before the box is
            // drawn on it.
            box.fill(Qt::transparent);
            m_pCheckBox->render(&box);
            QPixmapCache::insert(key, box);
        }
        painter->drawPixmap(BoxRect(option.rect), box);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress && index.column() == 0) {
        const QPoint position = static_cast<QMouseEvent*>(event)->localPos().toPoint();
        if (BoxRect(option.rect).contains(position)) {
            const bool ticked = model->data(index, Qt::UserRole).toBool();
            model->setData(index, QVariant(!ticked), Qt::UserRole);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
