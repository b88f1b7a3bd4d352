/*
 * Lays out the photo grid by day and makes tiles only for the rows near the view. loadPhotos()
 * places every day's header and works out the full height from the record counts, then
 * makeTilesNear() adds tiles at load, scroll, resize and show. Painted tiles ask the loader for
 * pictures, and slotImageLoaded() limits how many are kept. Counts, sizes and bulk picks work on
 * the records, so photos without a tile are included. The loader must be cleared before tiles are
 * deleted, because results still on their way name them by pointer.
 */
#include "ImageListGraphicsView.h"

#include "ImageGraphicsGroup.h"
#include "ImageGraphicsItem.h"
#include "ImageItemLoader.h"
#include "QtSignalLocker.h"
#include "ScanRecords.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <functional>

namespace {

// Must match the tile size in ImageGraphicsItem.cpp, as HeaderHeight must match the header's in
// ImageGraphicsGroup.cpp; the layout is computed from these copies.
const int CellSize = 115;
const int HeaderHeight = 30;
const int DefaultColumns = 6;
// Six columns of 115 px make 690.
const int DefaultHeaderWidth = 690;

} // namespace

ImageListGraphicsView::ImageListGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_pLoader(new ImageItemLoader(this))
    , m_nDefaultColumnsVariable(0)
    , m_nColumns(DefaultColumns)
    , m_bForNoSelected(false)
{
    setScene(new QGraphicsScene(this));
    setAttribute(Qt::WA_MouseTracking);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // setPixmap() does not repaint, so this shows the new picture. It also lets visible tiles
    // whose request was dropped ask again.
    connect(m_pLoader, &ImageItemLoader::imageLoadFinished, this, &ImageListGraphicsView::updateViewport);
    connect(m_pLoader, &ImageItemLoader::imageLoadFinished, this, &ImageListGraphicsView::slotImageLoaded);
    connect(scene(), &QGraphicsScene::selectionChanged, this, &ImageListGraphicsView::selectionChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ImageListGraphicsView::makeTilesNear);
}

ImageListGraphicsView::~ImageListGraphicsView()
{
    // The loader is cleared first so that a result already queued for a tile is dropped instead of
    // reaching a deleted one.
    m_pLoader->clear();
    m_pLoader->stop();
    removeContent();
}

void ImageListGraphicsView::removeContent()
{
    // These pointers are to tiles about to be deleted, so they go first.
    m_obLLoaded.clear();
    // A group deletes its tiles; every item leaves the scene as it goes.
    qDeleteAll(m_obLGroups);
    m_obLGroups.clear();
    // Has to follow the deletion above: the scene deletes the items it still holds, and the groups
    // would be deleted twice the other way round.
    scene()->clear();
}

qulonglong ImageListGraphicsView::loadPhotos(const QMap<QString, QList<PHOTO_DATA*>>& photos)
{
    clear();
    // The column change is added here, so a new value takes effect at the next load. A change of 1
    // gives 7 columns and a header 805 px wide.
    m_nColumns = DefaultColumns + m_nDefaultColumnsVariable;
    const int headerWidth = DefaultHeaderWidth + CellSize * m_nDefaultColumnsVariable;
    qulonglong total = 0;
    int y = 0;
    {
        // One selectionChanged() for the whole load, not one per tile.
        Utils::QtSignalLocker locker(this);
        // The map is sorted by key in rising order; walking it backwards puts the newest day on
        // top when keys are "yyyy-MM-dd".
        for (auto it = photos.constEnd(); it != photos.constBegin();) {
            --it;
            auto* group = new ImageGraphicsGroup(it.key(), this);
            group->setForNoSelected(m_bForNoSelected);
            scene()->addItem(group);
            m_obLGroups.append(group);
            group->setPos(20, y);
            group->setHeaderWidth(headerWidth);
            const QList<PHOTO_DATA*>& records = it.value();
            group->setRecords(records);
            for (const PHOTO_DATA* record : records)
                total += qulonglong(record->llFileSize);
            group->updateCheckState();
            // Rounds up to whole rows: 13 photos in 6 columns give 18 / 6 = 3 rows, so the day
            // takes 30 + 345 = 375 px. No photos give no rows.
            const int rows = (records.size() + m_nColumns - 1) / m_nColumns;
            y += HeaderHeight + CellSize * rows;
        }
    }
    // Set from the computed height, since most tiles may not exist yet and the scroll bar must
    // still cover the whole load.
    scene()->setSceneRect(0, 0, width(), qMax(y, height() - 5));
    // A new load starts at its first day. The view keeps the centre it had
    // before the load across a hide and centres on it when shown again: the
    // scene's origin as that centre shows the first day now and then.
    centerOn(0, 0);
    // Called directly because the scroll bar sends no valueChanged when it was already at 0.
    makeTilesNear();
    // Records can arrive already ticked, so listeners need to read the totals after a load.
    emit selectionChanged();
    return total;
}

// Makes the tile for one record and hands it to the group, which owns it from then on. The index
// must be valid and its slot empty.
void ImageListGraphicsView::makeTile(ImageGraphicsGroup* group, int index)
{
    auto* item = new ImageGraphicsItem(group, group->records().at(index));
    item->setStaticForSelected(m_bForNoSelected);
    item->setImageLoadCallback(std::bind(&ImageItemLoader::doLoadImageItem, m_pLoader, std::placeholders::_1));
    group->setTile(index, item);
    scene()->addItem(item);
    const QPointF origin = group->pos();
    // Positions are in scene coordinates, taken from the header once; moving a header later would
    // not move its tiles. In 6 columns, index 13 is row 2, column 1: x is 10 + 115 and y is 30 +
    // 230 from the header.
    item->setPos(origin.x() + 10 + CellSize * (index % m_nColumns),
                 origin.y() + HeaderHeight + CellSize * (index / m_nColumns));
}

// Adds the missing tiles of nearby rows and never removes any; a far tile loses its picture at
// most. With a 500 px viewport scrolled to 2000, the range is 1400 to 3100. For a day of 180
// photos in 6 columns whose tiles start at 800, rows 5 to 20 are covered, which is index 30 to
// 125.
void ImageListGraphicsView::makeTilesNear()
{
    // The rows in view and a view's height (at least 600 px) above and below.
    const int top = verticalScrollBar()->value();
    const int margin = qMax(viewport()->height(), 600);
    const int from = top - margin;
    const int to = top + viewport()->height() + margin;
    for (ImageGraphicsGroup* group : qAsConst(m_obLGroups)) {
        const int y = int(group->pos().y()) + HeaderHeight;
        const int rows = (group->count() + m_nColumns - 1) / m_nColumns;
        if (y + CellSize * rows <= from)
            continue;
        // Days are stored from top to bottom, so all later ones are below the range too.
        if (y >= to)
            break;
        const int firstRow = qMax(0, (from - y) / CellSize);
        const int lastRow = qMin(rows - 1, (to - y) / CellSize);
        const int end = qMin(group->count(), (lastRow + 1) * m_nColumns);
        for (int index = firstRow * m_nColumns; index < end; ++index) {
            if (!group->tileAt(index))
                makeTile(group, index);
        }
    }
}

void ImageListGraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // A taller view uncovers rows without changing the scroll value, so the scroll bar's signal is
    // not enough.
    makeTilesNear();
}

void ImageListGraphicsView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    makeTilesNear();
}

// Empties the grid and leaves the loader running for the next load. Afterwards no group or tile
// points to the old records.
void ImageListGraphicsView::clear()
{
    m_pLoader->clear();
    m_pLoader->stop();
    m_pLoader->start();
    removeContent();
    scene()->setSceneRect(0, 0, width() - 5, height() - 5);
}

// Brings the day's header to the top of the view, or as near as the scroll range allows near the
// end. An unknown date does nothing.
void ImageListGraphicsView::scrollTo(const QString& date)
{
    for (ImageGraphicsGroup* group : qAsConst(m_obLGroups)) {
        if (group->date() == date) {
            verticalScrollBar()->setValue(int(group->pos().y()));
            return;
        }
    }
}

void ImageListGraphicsView::selectAll(bool select)
{
    {
        Utils::QtSignalLocker locker(scene());
        for (ImageGraphicsGroup* group : qAsConst(m_obLGroups))
            group->selectAllData(select);
    }
    viewport()->update();
    emit selectionChanged();
}

int ImageListGraphicsView::selectedCount() const
{
    int count = 0;
    for (const ImageGraphicsGroup* group : m_obLGroups) {
        for (const PHOTO_DATA* record : group->records())
            count += record->bIsChecked ? 1 : 0;
    }
    return count;
}

qulonglong ImageListGraphicsView::getSelectedItemsSize()
{
    qulonglong size = 0;
    for (const ImageGraphicsGroup* group : qAsConst(m_obLGroups))
        size += group->checkedSize();
    return size;
}

// Takes effect at the next loadPhotos(). The value must stay above -6, since the column count is
// used as a divisor.
void ImageListGraphicsView::setDefaultColumnsVariable(int value)
{
    m_nDefaultColumnsVariable = value;
}

// Call before loadPhotos(): existing headers and tiles keep their mode, while tiles made later
// take the new one.
void ImageListGraphicsView::setForNoSelected(bool readOnly)
{
    m_bForNoSelected = readOnly;
}

const QList<ImageGraphicsGroup*>& ImageListGraphicsView::groups() const
{
    return m_obLGroups;
}

ImageItemLoader* ImageListGraphicsView::loader() const
{
    return m_pLoader;
}

void ImageListGraphicsView::updateViewport()
{
    viewport()->update();
}

void ImageListGraphicsView::slotImageLoaded(ImageGraphicsItem* item)
{
    // A failed decode is reported too, but has no picture to count.
    if (!item->hasPixmap())
        return;
    m_obLLoaded.append(item);
    // Thumbnails far from view go; their tiles ask again when painted.
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    int looked = 0;
    // Goes from the oldest picture on. One in view moves to the end and is counted in looked, so
    // the loop ends even when every picture is in view; the list then stays over the limit.
    while (m_obLLoaded.size() > PixmapCacheLimit && looked < m_obLLoaded.size()) {
        ImageGraphicsItem* oldest = m_obLLoaded.takeFirst();
        if (oldest->sceneBoundingRect().intersects(visible)) {
            m_obLLoaded.append(oldest);
            ++looked;
            continue;
        }
        oldest->dropPixmap();
    }
}

void ImageListGraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (itemAt(event->pos()))
        QGraphicsView::mousePressEvent(event);
}

void ImageListGraphicsView::keyPressEvent(QKeyEvent* event)
{
    // Every key is accepted and none reaches the base class, so arrow and page keys do not scroll
    // the grid.
    event->accept();
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_A)
        selectAll(true);
}

void ImageListGraphicsView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens over tiles only, not over headers or empty space, yet its actions apply to
    // the whole grid.
    if (!dynamic_cast<ImageGraphicsItem*>(itemAt(event->pos())))
        return;
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu must live on the heap and delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet("QMenu{background-color:white;border:1px solid white;}"
                        "QMenu::item{background-color:transparent;padding:4px 10px;margin:2px 2px;"
                        "border-bottom:0px solid #DBDBDB;}"
                        "QMenu::item:selected{background-color:#88aaff;}");
    QAction* all = menu->addAction(tr("Select All"));
    QAction* none = menu->addAction(tr("Cancel All Selections"));
    connect(all, &QAction::triggered, this, [this] { selectAll(true); });
    connect(none, &QAction::triggered, this, [this] { selectAll(false); });
    menu->popup(event->globalPos());
}
