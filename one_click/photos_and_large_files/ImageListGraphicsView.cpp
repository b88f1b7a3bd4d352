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

const int CellSize = 115;
const int HeaderHeight = 30;
const int DefaultColumns = 6;
const int DefaultHeaderWidth = 690;

} // namespace

ImageListGraphicsView::ImageListGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_pLoader(new ImageItemLoader(this))
    , m_nDefaultColumnsVariable(0)
    , m_bForNoSelected(false)
{
    setScene(new QGraphicsScene(this));
    setAttribute(Qt::WA_MouseTracking);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_pLoader, &ImageItemLoader::imageLoadFinished, this, &ImageListGraphicsView::updateViewport);
    connect(m_pLoader, &ImageItemLoader::imageLoadFinished, this, &ImageListGraphicsView::slotImageLoaded);
    connect(scene(), &QGraphicsScene::selectionChanged, this, &ImageListGraphicsView::selectionChanged);
}

ImageListGraphicsView::~ImageListGraphicsView()
{
    m_pLoader->clear();
    m_pLoader->stop();
    removeContent();
}

void ImageListGraphicsView::removeContent()
{
    m_obLLoaded.clear();
    // A group deletes its tiles; every item leaves the scene as it goes.
    qDeleteAll(m_obLGroups);
    m_obLGroups.clear();
    scene()->clear();
}

qulonglong ImageListGraphicsView::loadPhotos(const QMap<QString, QList<PHOTO_DATA*>>& photos)
{
    clear();
    const int columns = DefaultColumns + m_nDefaultColumnsVariable;
    const int headerWidth = DefaultHeaderWidth + CellSize * m_nDefaultColumnsVariable;
    const auto loadCallback = std::bind(&ImageItemLoader::doLoadImageItem, m_pLoader, std::placeholders::_1);
    qulonglong total = 0;
    int y = 0;
    {
        // One selectionChanged() for the whole load, not one per tile.
        Utils::QtSignalLocker locker(this);
        for (auto it = photos.constEnd(); it != photos.constBegin();) {
            --it;
            auto* group = new ImageGraphicsGroup(it.key(), this);
            group->setForNoSelected(m_bForNoSelected);
            scene()->addItem(group);
            m_obLGroups.append(group);
            group->setPos(20, y);
            group->setHeaderWidth(headerWidth);

            const QList<PHOTO_DATA*>& records = it.value();
            for (int k = 0; k < records.size(); ++k) {
                PHOTO_DATA* record = records.at(k);
                auto* item = new ImageGraphicsItem(group, record);
                item->setStaticForSelected(m_bForNoSelected);
                item->setImageLoadCallback(loadCallback);
                group->addImage(item);
                scene()->addItem(item);
                item->setPos(30 + CellSize * (k % columns), y + HeaderHeight + CellSize * (k / columns));
                total += qulonglong(record->llFileSize);
                item->setSelected(record->bIsChecked);
            }
            group->updateCheckState();
            const int rows = (records.size() + columns - 1) / columns;
            y += HeaderHeight + CellSize * rows;
        }
    }
    scene()->setSceneRect(0, 0, width(), qMax(y, height() - 5));
    // A new load starts at its first day. The view keeps the centre it had
    // before the load across a hide and centres on it when shown again: the
    // scene's origin as that centre shows the first day now and then.
    centerOn(0, 0);
    emit selectionChanged();
    return total;
}

void ImageListGraphicsView::clear()
{
    m_pLoader->clear();
    m_pLoader->stop();
    m_pLoader->start();
    removeContent();
    scene()->setSceneRect(0, 0, width() - 5, height() - 5);
}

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

QList<ImageGraphicsItem*> ImageListGraphicsView::selectedItems() const
{
    QList<ImageGraphicsItem*> items;
    for (ImageGraphicsGroup* group : m_obLGroups) {
        for (ImageGraphicsItem* item : group->allImages()) {
            if (item->isSelected())
                items.append(item);
        }
    }
    return items;
}

qulonglong ImageListGraphicsView::getSelectedItemsSize()
{
    qulonglong size = 0;
    for (ImageGraphicsGroup* group : qAsConst(m_obLGroups)) {
        for (ImageGraphicsItem* item : group->allImages()) {
            if (item->isSelected())
                size += item->fileSize();
        }
    }
    return size;
}

void ImageListGraphicsView::setDefaultColumnsVariable(int value)
{
    m_nDefaultColumnsVariable = value;
}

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
    if (!item->hasPixmap())
        return;
    m_obLLoaded.append(item);
    // Thumbnails far from view go; their tiles ask again when painted.
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    int looked = 0;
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
    event->accept();
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_A)
        selectAll(true);
}

void ImageListGraphicsView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!dynamic_cast<ImageGraphicsItem*>(itemAt(event->pos())))
        return;
    auto* menu = new QMenu(this);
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
