/*
 * Shows one photo of the grid and turns mouse presses on it into picks. The picture arrives late:
 * paint() draws a placeholder and asks through the callback, and a later setPixmap() supplies the
 * result for the next paint. The mutex guards the picture alone. The pick is kept in the shared
 * record, so a change made there by the group shows at the next paint, while a change made here is
 * reported back to the group to keep its count right.
 */
#include "ImageGraphicsItem.h"

#include "CSkin.h"
#include "ImageGraphicsGroup.h"
#include "ScanRecords.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

const int TileSize = 115;
// The picture is 5 px smaller than the 115 px tile and sits 5 px down, which leaves a gap above it
// and to its right when tiles touch.
const QRect PictureRect(0, 5, 110, 110);
const QRect BoxRect(75, 85, 20, 20);

// The tile pictures, loaded once and shared by every tile.
struct TilePictures
{
    QPixmap selected;
    QPixmap normal;
    QPixmap placeholder;
    QPixmap play;
};

const TilePictures& tilePictures()
{
    static const TilePictures pictures = [] {
        const QString folder = gSkin.GetImagePath();
        return TilePictures{QPixmap(folder + "checkbox1_selected.png"), QPixmap(folder + "checkbox1_normal.png"),
                            QPixmap(folder + "default_photo.png"), QPixmap(folder + "mask_play.png")};
    }();
    return pictures;
}

// The zone inside which a press unselects a selected tile (bounds included).
bool inUnselectZone(const QPointF& pos)
{
    return pos.x() >= 9 && pos.x() <= 100 && pos.y() >= 20 && pos.y() <= 105;
}

bool inHoverZone(const QPointF& pos)
{
    return pos.x() >= 9 && pos.x() <= 100 && pos.y() >= 20 && pos.y() <= 110;
}

} // namespace

// The group and the record are borrowed and must outlive the tile's use of them. The tile has
// neither a QObject nor an item parent; the group deletes it.
ImageGraphicsItem::ImageGraphicsItem(ImageGraphicsGroup* group, PHOTO_DATA* data)
    : QObject(nullptr)
    , QGraphicsItem(nullptr)
    , m_bLoadFailed(false)
    , m_strPath(data->strFilePath)
    , m_nVideo(data->nType != 0 ? 1 : 0)
    , m_pData(data)
    , m_pGroup(group)
    , m_bHover(false)
    , m_bStaticForSelected(false)
{
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    setZValue(0);
    setAcceptHoverEvents(true);
}

QRectF ImageGraphicsItem::boundingRect() const
{
    return QRectF(0, 0, TileSize, TileSize);
}

QPainterPath ImageGraphicsItem::shape() const
{
    QPainterPath path;
    path.addRect(2, 2, 113, 113);
    return path;
}

void ImageGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const TilePictures& pictures = tilePictures();
    painter->save();
    {
        QMutexLocker locker(&m_mutex);
        if (m_pixmap.isNull()) {
            // Runs with m_mutex held, so the callback must not call setPixmap(), hasPixmap() or
            // dropPixmap() on this tile, or it would deadlock. Each paint without a picture asks
            // again, which recovers requests the loader dropped from its full queue. After a
            // failure the placeholder stays and nothing is asked.
            if (!m_bLoadFailed && m_fnImageLoad)
                m_fnImageLoad(this);
            painter->drawPixmap(PictureRect, pictures.placeholder);
        } else {
            painter->drawPixmap(PictureRect, m_pixmap);
        }
    }
    if (m_nVideo == 1) {
        QSize size = pictures.play.size();
        if (g_bIsCurrent4k)
            size /= 2;
        painter->drawPixmap(QRect(QPoint(30, 35), size), pictures.play);
    }
    if (!m_bStaticForSelected) {
        // The first paint under the mouse just sets m_bHover; the empty box appears from the next
        // one, usually brought on by a mouse move.
        if (option->state & QStyle::State_MouseOver) {
            if (m_bHover)
                painter->drawPixmap(BoxRect, pictures.normal);
            else
                m_bHover = true;
        }
        if (m_pData->bIsChecked)
            painter->drawPixmap(BoxRect, pictures.selected);
    }
    painter->restore();
}

void ImageGraphicsItem::setImageLoadCallback(std::function<void(ImageGraphicsItem*)> callback)
{
    m_fnImageLoad = std::move(callback);
}

// Stores the picture without asking for a repaint; the view repaints when the loader reports it
// has finished.
void ImageGraphicsItem::setPixmap(const QPixmap& pixmap)
{
    QMutexLocker locker(&m_mutex);
    m_pixmap = pixmap;
}

bool ImageGraphicsItem::hasPixmap()
{
    QMutexLocker locker(&m_mutex);
    return !m_pixmap.isNull();
}

void ImageGraphicsItem::dropPixmap()
{
    QMutexLocker locker(&m_mutex);
    m_pixmap = QPixmap();
}

const QString& ImageGraphicsItem::path() const
{
    return m_strPath;
}

qulonglong ImageGraphicsItem::fileSize() const
{
    return qulonglong(m_pData->llFileSize);
}

// Hides QGraphicsItem::isSelected(), which is not virtual: a call through a base pointer reads
// Qt's own flag instead of the record. The same holds for setSelected().
bool ImageGraphicsItem::isSelected() const
{
    return m_pData->bIsChecked;
}

bool ImageGraphicsItem::applySelection(bool selected)
{
    // Without this test, picking a picked tile again would add 1 to the group's count twice.
    if (selected == m_pData->bIsChecked)
        return false;
    m_pData->bIsChecked = selected;
    if (m_pData->pPhotoInfo)
        m_pData->pPhotoInfo->bIsChecked = selected;
    m_pGroup->addCheckedCount(selected ? 1 : -1);
    return true;
}

void ImageGraphicsItem::setSelected(bool selected)
{
    if (!applySelection(selected))
        return;
    // While the listeners run, the record and the group's count are already new, but the group's
    // checkState() is still the old one.
    emit selectionChanged();
    // Through the group, not a connection per tile: 20 000 tiles open faster.
    m_pGroup->tileSelectionChanged();
    m_pGroup->updateCheckState();
}

// For bulk changes: no signal is sent and the header box is not refreshed, so the caller has to do
// both.
void ImageGraphicsItem::setSelectedForAll(bool selected)
{
    applySelection(selected);
}

void ImageGraphicsItem::setStaticForSelected(bool readOnly)
{
    m_bStaticForSelected = readOnly;
}

bool ImageGraphicsItem::isLoadFailed() const
{
    return m_bLoadFailed;
}

void ImageGraphicsItem::setLoadFailed(bool failed)
{
    m_bLoadFailed = failed;
}

PHOTO_DATA* ImageGraphicsItem::data() const
{
    return m_pData;
}

ImageGraphicsGroup* ImageGraphicsItem::group() const
{
    return m_pGroup;
}

void ImageGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (m_bStaticForSelected || event->button() != Qt::LeftButton)
        return;
    // A press anywhere on the tile picks it, but unpicking needs the inner zone. At (105, 60) an
    // unpicked tile gets picked, while a picked one stays as it is.
    if (!isSelected())
        setSelected(true);
    else if (inUnselectZone(event->pos()))
        setSelected(false);
}

void ImageGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent*)
{
}

void ImageGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
}

void ImageGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverEnterEvent(event);
}

void ImageGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_bHover = false;
    QGraphicsItem::hoverLeaveEvent(event);
}

void ImageGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
    if (m_bStaticForSelected)
        return;
    // Clearing the flag here makes the paint requested below set it again without drawing the
    // empty box.
    if (!inHoverZone(event->pos()))
        m_bHover = false;
    update();
}

// The base version forwards to mousePressEvent(), so the second click of a double click would undo
// the pick made by the first.
void ImageGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
}
