#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>

class ImageGraphicsItem;

// The photo grid's thumbnail thread: decodes, scales and crops the pictures
// that painted tiles ask for. The thread never touches a tile: it works on a
// copy of the tile's path and hands a QImage back to the GUI thread, where
// the result reaches the tile only if the tile's generation is still shown.
class ImageItemLoader : public QThread
{
    Q_OBJECT

public:
    static const int QueueLimit = 21;
    static const int ThumbnailSize = 110;

    explicit ImageItemLoader(QObject* parent = nullptr);
    ~ImageItemLoader() override;

    void start();
    void stop();
    void clear();
    void doLoadImageItem(ImageGraphicsItem* item);

    // Tiles waiting, oldest first (for tests and diagnostics).
    QList<ImageGraphicsItem*> pendingItems() const;

    // Decodes a picture file into the 110 x 110 thumbnail; a null image when
    // the path is empty or the file cannot be read.
    static QImage loadThumbnail(const QString& path);
    // The scaled size and the crop origin of a picture of the given size.
    static QSize scaledSize(const QSize& source);
    static QPoint cropOrigin(const QSize& scaled);

signals:
    void imageLoadFinished(ImageGraphicsItem* item);
    void imageDecoded(ImageGraphicsItem* item, quint64 generation, const QImage& image);

protected:
    void run() override;

private slots:
    void slotImageDecoded(ImageGraphicsItem* item, quint64 generation, const QImage& image);
    void slotRestartIfWanted();

private:
    struct Request
    {
        ImageGraphicsItem* pItem;
        QString strPath;
    };

    std::atomic<bool> m_bStop;
    // Standard primitives, so that thread checkers see every hand-over.
    mutable std::mutex m_mutex;
    QList<Request> m_obLQueue;
    std::condition_variable m_waitCondition;
    // The tile whose picture is being decoded, until its result is handed over.
    ImageGraphicsItem* m_pCurrent;
    // Bumped by clear(): results of an earlier generation are dropped.
    std::atomic<quint64> m_nGeneration;
};
