/*
 * Draws and drives the header of one day in the photo grid and keeps that day's pick count.
 * setRecords() takes the day's records and makes one empty tile slot for each, which the view
 * fills later through setTile(). When a tile is picked, the record's tick changes first, then
 * m_nCheckedCount, and updateCheckState() turns that count into the state paint() draws. A press
 * on the box runs the other way, through selectAll() down to the records. The records are borrowed
 * and must stay alive while the group uses them.
 */
#include "ImageGraphicsGroup.h"

#include "CSkin.h"
#include "ImageGraphicsItem.h"
#include "ImageListGraphicsView.h"
#include "ScanRecords.h"

#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

const int HeaderHeight = 30;

struct HeaderPictures
{
    QPixmap selected;
    QPixmap normal;
    QPixmap partial;
};

// Loaded at the first paint: a QPixmap needs the running GUI application, so these could not be
// plain globals.
const HeaderPictures& headerPictures()
{
    static const HeaderPictures pictures = [] {
        const QString folder = gSkin.GetImagePath();
        return HeaderPictures{QPixmap(folder + "checkbox2_selected.png"), QPixmap(folder + "checkbox2_normal.png"),
                              QPixmap(folder + "checkbox2_half_selected.png")};
    }();
    return pictures;
}

// The badge's base width holds four digits; this counts those past the fourth. 12345 has five
// digits and gives 1, while 0 to 9999 give 0.
int digitsBeyondFour(int count)
{
    int digits = 1;
    for (int n = count; n >= 10; n /= 10)
        ++digits;
    return digits > 4 ? digits - 4 : 0;
}

} // namespace

ImageGraphicsGroup::ImageGraphicsGroup(const QString& date, ImageListGraphicsView* view)
    : m_pView(view)
    , m_strDate(date)
    , m_nCheckState(0)
    , m_nHeaderWidth(690)
    , m_nCheckedCount(0)
    , m_bForNoSelected(false)
{
    setFlags(QGraphicsItem::ItemIsPanel);
    setZValue(0);
    setAcceptHoverEvents(true);
}

ImageGraphicsGroup::~ImageGraphicsGroup()
{
    // Tiles are scene items of their own, not children of the header. Left alone they would stay
    // in the scene with a pointer to a deleted group.
    qDeleteAll(m_vTiles);
}

QRectF ImageGraphicsGroup::boundingRect() const
{
    return QRectF(0, 0, m_nHeaderWidth, HeaderHeight);
}

QPainterPath ImageGraphicsGroup::shape() const
{
    QPainterPath path;
    path.addRect(2, 2, m_nHeaderWidth - 2, 28);
    return path;
}

// Moves the start of the number left as it gets longer, so it stays inside the badge. For width
// 690 and 12345 photos: 687, less 4, 5 and 5 for the first three steps, less 9.5 for the fifth
// digit, gives 663.5.
double ImageGraphicsGroup::badgeTextX(int headerWidth, int count)
{
    double x = headerWidth - 3;
    if (count >= 10)
        x -= 4;
    if (count >= 100)
        x -= 5;
    if (count >= 1000)
        x -= 5;
    // The power is 64 bits wide because a count of 1000000000 or more takes it to 10000000000,
    // past the range of int.
    for (qint64 power = 10000; count >= power; power *= 10)
        x -= 9.5;
    return x;
}

void ImageGraphicsGroup::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    const HeaderPictures& pictures = headerPictures();
    painter->save();
    if (!m_bForNoSelected) {
        const QPixmap& box = m_nCheckState == 0 ? pictures.normal
                           : m_nCheckState == 2 ? pictures.selected
                                                : pictures.partial;
        painter->drawPixmap(QRect(17, 8, 12, 12), box);
    }

    QPen pen = painter->pen();
    painter->setRenderHint(QPainter::Antialiasing, false);
    pen.setColor(QColor(190, 203, 190));
    painter->setPen(pen);
    painter->drawLine(38, 7, 38, 21);

    painter->setRenderHint(QPainter::Antialiasing, true);
    // The widget may be null when the scene is rendered without one; the painter's own font then
    // serves.
    QFont font = widget ? widget->font() : painter->font();
    font.setPixelSize(14);
    font.setWeight(75);
    painter->setFont(font);
    painter->setPen(Qt::gray);
    painter->drawText(QPoint(44, 20), m_strDate);

    painter->setRenderHint(QPainter::Antialiasing, false);
    pen = painter->pen();
    pen.setColor(QColor(219, 234, 219));
    painter->setPen(pen);
    painter->drawLine(5, 27, m_nHeaderWidth + 23, 27);

    const int count = m_obLRecords.size();
    painter->setBrush(QBrush(QColor(213, 213, 213), Qt::SolidPattern));
    painter->setPen(Qt::white);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Measured after the 14 px font is set, since the number is drawn with it. The left edge moves
    // out by as much as the width grows, so the right edge stays put.
    const int widen = digitsBeyondFour(count) * QFontMetrics(painter->font()).horizontalAdvance('0');
    painter->drawRoundedRect(QRectF(m_nHeaderWidth - 18 - widen, 6, 38 + widen, 18), 5, 5, Qt::AbsoluteSize);
    painter->drawText(QPoint(int(badgeTextX(m_nHeaderWidth, count)), 20), QString::number(count));
    painter->restore();
}

void ImageGraphicsGroup::setHeaderWidth(int width)
{
    // Must come before the width changes: boundingRect() depends on it, and the scene's index
    // would otherwise keep the old rectangle.
    prepareGeometryChange();
    m_nHeaderWidth = width;
}

void ImageGraphicsGroup::setForNoSelected(bool readOnly)
{
    m_bForNoSelected = readOnly;
}

QString ImageGraphicsGroup::date() const
{
    return m_strDate;
}

// Replaces the day's photos. Old tiles go first because they point to the old records, and every
// slot starts as null. The header state is not refreshed here, so updateCheckState() has to
// follow.
void ImageGraphicsGroup::setRecords(const QList<PHOTO_DATA*>& records)
{
    qDeleteAll(m_vTiles);
    m_obLRecords = records;
    m_vTiles = QVector<ImageGraphicsItem*>(records.size(), nullptr);
    m_nCheckedCount = 0;
    for (PHOTO_DATA* record : records) {
        if (!record->bIsChecked)
            continue;
        ++m_nCheckedCount;
        if (record->pPhotoInfo)
            record->pPhotoInfo->bIsChecked = true;
    }
}

const QList<PHOTO_DATA*>& ImageGraphicsGroup::records() const
{
    return m_obLRecords;
}

int ImageGraphicsGroup::count() const
{
    return m_obLRecords.size();
}

ImageGraphicsItem* ImageGraphicsGroup::tileAt(int index) const
{
    return m_vTiles.value(index, nullptr);
}

// The index must be within the current records. A tile already in the slot is not deleted, so
// check tileAt() for null first.
void ImageGraphicsGroup::setTile(int index, ImageGraphicsItem* item)
{
    m_vTiles[index] = item;
}

QList<ImageGraphicsItem*> ImageGraphicsGroup::allImages() const
{
    QList<ImageGraphicsItem*> tiles;
    for (ImageGraphicsItem* tile : m_vTiles) {
        if (tile)
            tiles.append(tile);
    }
    return tiles;
}

qulonglong ImageGraphicsGroup::checkedSize() const
{
    qulonglong size = 0;
    for (const PHOTO_DATA* record : m_obLRecords) {
        if (record->bIsChecked)
            size += qulonglong(record->llFileSize);
    }
    return size;
}

int ImageGraphicsGroup::checkState() const
{
    return m_nCheckState;
}

void ImageGraphicsGroup::updateCheckState()
{
    // Testing for zero first makes an empty day unticked rather than full. With 5 photos, 0 picked
    // gives 0, 3 give 1 and 5 give 2.
    const int state = m_nCheckedCount == 0 ? 0 : m_nCheckedCount == m_obLRecords.size() ? 2 : 1;
    if (state != m_nCheckState) {
        m_nCheckState = state;
        update();
    }
}

// Changes the count alone; the box keeps its old state until updateCheckState() runs.
void ImageGraphicsGroup::addCheckedCount(int delta)
{
    m_nCheckedCount += delta;
}

void ImageGraphicsGroup::tileSelectionChanged()
{
    if (m_pView)
        emit m_pView->selectionChanged();
}

void ImageGraphicsGroup::selectAll(bool select)
{
    if (m_obLRecords.isEmpty())
        return;
    selectAllData(select);
    emit m_pView->selectionChanged();
    // The group's own update() repaints just the header; the tiles need this to show their new
    // ticks.
    m_pView->updateViewport();
}

// Emits nothing, so the view can run it over every day and signal once at the end.
void ImageGraphicsGroup::selectAllData(bool select)
{
    // Ticks live in the records: tiles not made yet show them when made.
    for (PHOTO_DATA* record : qAsConst(m_obLRecords)) {
        record->bIsChecked = select;
        if (record->pPhotoInfo)
            record->pPhotoInfo->bIsChecked = select;
    }
    m_nCheckedCount = select ? m_obLRecords.size() : 0;
    m_nCheckState = select ? 2 : 0;
    update();
}

void ImageGraphicsGroup::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
}

void ImageGraphicsGroup::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
}

void ImageGraphicsGroup::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (m_bForNoSelected || event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->pos();
    if (!(pos.x() > 12 && pos.x() < 28 && pos.y() > 8 && pos.y() < 24))
        return;
    // The state on screen decides the action: an empty or partial box picks the whole day, and a
    // full one clears it.
    const int before = m_nCheckState;
    updateCheckState();
    selectAll(before != 2);
}

void ImageGraphicsGroup::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
}
