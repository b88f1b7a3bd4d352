#include "ImageItemLoader.h"

#include "ImageGraphicsItem.h"
#include "PictureBudget.h"

ImageItemLoader::ImageItemLoader(QObject* parent)
    : QThread(parent)
    , m_bStop(false)
    , m_pCurrent(nullptr)
    , m_nGeneration(0)
{
    qRegisterMetaType<ImageGraphicsItem*>("ImageGraphicsItem*");
    // Results come from the loader thread and are handed over on the GUI thread.
    connect(this, &ImageItemLoader::imageDecoded, this, &ImageItemLoader::slotImageDecoded, Qt::QueuedConnection);
    // A thread that ended while a restart was asked for (stop then start
    // within one decode) is started again once it has really ended.
    connect(this, &QThread::finished, this, &ImageItemLoader::slotRestartIfWanted, Qt::QueuedConnection);
    QThread::start(QThread::InheritPriority);
}

ImageItemLoader::~ImageItemLoader()
{
    m_bStop = true;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_obLQueue.clear();
        m_waitCondition.notify_one();
    }
    // The thread never touches a tile, so waiting for its current decode
    // is safe; it must be over before the object goes.
    wait();
}

void ImageItemLoader::start()
{
    m_bStop = false;
    QThread::start(QThread::InheritPriority);
}

void ImageItemLoader::stop()
{
    m_bStop = true;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_waitCondition.notify_one();
    }
    if (isRunning())
        wait(100);
}

void ImageItemLoader::clear()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_obLQueue.clear();
    m_pCurrent = nullptr;
    ++m_nGeneration;
}

void ImageItemLoader::doLoadImageItem(ImageGraphicsItem* item)
{
    if (!item)
        return;
    std::lock_guard<std::mutex> locker(m_mutex);
    // The tile being decoded now gets its picture without a second request.
    if (item == m_pCurrent)
        return;
    for (const Request& request : qAsConst(m_obLQueue)) {
        if (request.pItem == item) {
            m_waitCondition.notify_one();
            return;
        }
    }
    if (m_obLQueue.size() >= QueueLimit)
        m_obLQueue.removeFirst();
    m_obLQueue.append(Request{item, item->path()});
    m_waitCondition.notify_one();
}

QList<ImageGraphicsItem*> ImageItemLoader::pendingItems() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    QList<ImageGraphicsItem*> items;
    for (const Request& request : m_obLQueue)
        items.append(request.pItem);
    return items;
}

QSize ImageItemLoader::scaledSize(const QSize& source)
{
    if (source.isEmpty())
        return QSize();
    return source.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatioByExpanding);
}

QPoint ImageItemLoader::cropOrigin(const QSize& scaled)
{
    if (scaled.height() > ThumbnailSize)
        return QPoint(0, (scaled.height() - ThumbnailSize) / 2);
    if (scaled.width() > ThumbnailSize)
        return QPoint((scaled.width() - ThumbnailSize) / 2, 0);
    return QPoint(0, 0);
}

QImage ImageItemLoader::loadThumbnail(const QString& path)
{
    // Decoded straight at the thumbnail's scale, within the picture budget.
    const QImage image = PictureBudget::Read(path, [](const QSize& declared) { return scaledSize(declared); });
    if (image.isNull())
        return QImage();
    const QPoint origin = cropOrigin(image.size());
    return image.copy(origin.x(), origin.y(), ThumbnailSize, ThumbnailSize);
}

void ImageItemLoader::run()
{
    if (m_bStop)
        return;
    for (;;) {
        Request request{nullptr, QString()};
        quint64 generation = 0;
        {
            std::unique_lock<std::mutex> locker(m_mutex);
            if (m_obLQueue.isEmpty() && !m_bStop)
                m_waitCondition.wait(locker);
            else if (!m_obLQueue.isEmpty())
                request = m_obLQueue.takeFirst();
            m_pCurrent = request.pItem;
            generation = m_nGeneration;
        }
        if (m_bStop)
            return;
        if (!request.pItem)
            continue;
        const QImage image = loadThumbnail(request.strPath);
        if (m_bStop)
            return;
        emit imageDecoded(request.pItem, generation, image);
        if (m_bStop)
            return;
    }
}

void ImageItemLoader::slotImageDecoded(ImageGraphicsItem* item, quint64 generation, const QImage& image)
{
    // Tiles are deleted only after clear(), which starts a new generation.
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (generation != m_nGeneration)
            return;
        if (m_pCurrent == item)
            m_pCurrent = nullptr;
    }
    if (image.isNull()) {
        item->setLoadFailed(true);
    } else {
        item->setPixmap(QPixmap::fromImage(image));
        item->setLoadFailed(false);
    }
    emit imageLoadFinished(item);
}

void ImageItemLoader::slotRestartIfWanted()
{
    if (!m_bStop && !isRunning())
        QThread::start(QThread::InheritPriority);
}
