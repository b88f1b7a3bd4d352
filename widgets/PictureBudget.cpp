#include "PictureBudget.h"

#include "WindowFirst.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>


namespace {
// Decodes of pictures share a small pool of their own, so that a
// conversation full of pictures never starves other background work.
class DecodePool : public QThreadPool
{
public:
    // One decode at a time keeps their memory within one picture's budget.
    // The application waits for the decode under way before it goes: a
    // finished decode hands its picture to it.
    DecodePool()
    {
        setMaxThreadCount(1);
        qAddPostRoutine(&DecodePool::Drain);
    }

private:
    static void Drain();
};
Q_GLOBAL_STATIC(DecodePool, pool)

void DecodePool::Drain()
{
    if (!pool.exists())
        return;
    pool()->clear();
    pool()->waitForDone();
}

bool onGuiThread()
{
    QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

QAtomicInt g_guiDecodes;
QAtomicInt g_otherDecodes;
QAtomicInt g_budgetMs(PictureBudget::DecodeBudgetMs);
QAtomicInt g_readDelayMs(0);

// The file as the decoder reads it: once the decode's time is up, every
// further read fails, so the decoder stops at its next read.
class BudgetDevice : public QIODevice
{
public:
    BudgetDevice(const QString& path, int budgetMs)
        : m_file(path)
        , m_deadline(budgetMs)
    {
    }
    bool openFile()
    {
        return m_file.open(QIODevice::ReadOnly) && open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }
    bool cut() const { return m_bCut || m_deadline.hasExpired(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (const int delay = g_readDelayMs.loadRelaxed())
            QThread::msleep(delay);
        if (m_deadline.hasExpired()) {
            m_bCut = true;
            return -1;
        }
        return m_file.read(data, maxSize);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    QDeadlineTimer m_deadline;
    bool m_bCut = false;
};

void countDecode()
{
    if (onGuiThread())
        g_guiDecodes.ref();
    else
        g_otherDecodes.ref();
}

// Runs `work` on the decode thread and `done` with its result on the GUI
// thread, unless the context is gone by then.
template <class Result>
void later(QObject* context, std::function<Result()> work, std::function<void(const Result&)> done)
{
    QPointer<QObject> receiver(context);
    pool()->start([receiver, work, done] {
        // A context gone before its turn costs no decode.
        if (receiver.isNull() || !QCoreApplication::instance())
            return;
        const Result result = work();
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [receiver, done, result] {
                if (receiver)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}

int little16(const QByteArray& bytes, int at)
{
    return quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8;
}

// The canvas a GIF decoder draws every frame on: its logical screen,
// grown to hold each frame as its image descriptors place them. The
// header's own size reading may name only a frame.
QSize GifCanvas(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    const QByteArray bytes = file.read(PictureBudget::MaxScannedBytes);
    if (bytes.size() < 13 || !bytes.startsWith("GIF"))
        return QSize();
    int width = little16(bytes, 6);
    int height = little16(bytes, 8);
    int at = 13;
    if (quint8(bytes.at(10)) & 0x80)
        at += 3 << ((quint8(bytes.at(10)) & 7) + 1);
    const auto skipBlocks = [&bytes](int from) {
        while (from < bytes.size() && bytes.at(from) != 0)
            from += quint8(bytes.at(from)) + 1;
        return from + 1;
    };
    while (at < bytes.size()) {
        const quint8 kind = quint8(bytes.at(at));
        if (kind == 0x21 && at + 2 < bytes.size()) {
            at = skipBlocks(at + 2);
        } else if (kind == 0x2c && at + 10 <= bytes.size()) {
            width = qMax(width, little16(bytes, at + 1) + little16(bytes, at + 5));
            height = qMax(height, little16(bytes, at + 3) + little16(bytes, at + 7));
            const quint8 flags = quint8(bytes.at(at + 9));
            at += 10;
            if (flags & 0x80)
                at += 3 << ((flags & 7) + 1);
            at = skipBlocks(at + 1);
        } else {
            break;
        }
    }
    return QSize(width, height);
}
} // namespace

bool PictureBudget::Fits(const QSize& declared, bool scalable)
{
    return declared.isValid() && !declared.isEmpty()
           && qint64(declared.width()) * declared.height() <= (scalable ? MaxPicturePixels : MaxDecodedPixels);
}

QSize PictureBudget::ShownSize(const QSize& declared, const QSize& box, bool grow)
{
    if (!Fits(declared) || box.isEmpty())
        return QSize();
    const QSize fit = grow ? box : box.boundedTo(declared);
    return declared.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool PictureBudget::Open(QImageReader& reader, const QString& path, QSize* declared)
{
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.format() == "gif")
        size = size.expandedTo(GifCanvas(path));
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    *declared = size;
    return Fits(size, reader.format() == "jpeg");
}

QSize PictureBudget::HeaderSize(const QString& path)
{
    // Only a regular file is read: a FIFO or a device never reaches the reader.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QSize();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return Fits(size, reader.format() == "jpeg") ? size : QSize();
}

QImage PictureBudget::Read(const QString& path, const QSize& shown)
{
    if (shown.isEmpty())
        return QImage();
    return Read(path, [shown](const QSize&) { return shown; });
}

QImage PictureBudget::Read(const QString& path, const Sizer& sizer)
{
    return Decode(path, sizer, false).images.value(0);
}

PictureBudget::Frames PictureBudget::ReadFrames(const QString& path, const Sizer& sizer)
{
    return Decode(path, sizer, true);
}

PictureBudget::Frames PictureBudget::Decode(const QString& path, const Sizer& sizer, bool everyFrame)
{
    Frames frames;
    if (!onGuiThread())
        WindowFirst::LowerThisThread();
    // Only a regular file is read: a FIFO or a device never reaches the decoder.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return frames;
    BudgetDevice device(path, g_budgetMs.loadRelaxed());
    if (!device.openFile())
        return frames;
    // The content decides the format, whatever the file's name says.
    QImageReader reader(&device);
    QSize declared;
    if (!Open(reader, path, &declared))
        return frames;
    const QSize shown = sizer(declared);
    if (shown.isEmpty())
        return frames;
    countDecode();
    // The scaled size applies before a stored rotation is undone.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const bool animated = everyFrame && reader.supportsAnimation();
    reader.setScaledSize(turned ? shown.transposed() : shown);
    qint64 pixels = 0;
    QImage image;
    while (reader.read(&image) && !device.cut()) {
        if (image.size() != shown)
            image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frames.images << image;
        frames.delays << reader.nextImageDelay();
        pixels += qint64(shown.width()) * shown.height();
        // The next read of an animation gives its next frame, and fails after the last.
        if (!animated || pixels + qint64(shown.width()) * shown.height() > MaxAnimationPixels)
            break;
    }
    // A picture cut by its time budget counts as unreadable; an animation
    // keeps the frames it has.
    if (device.cut() && (!animated || frames.images.isEmpty()))
        return Frames();
    return frames;
}

void PictureBudget::ReadLater(const QString& path, const QSize& shown, QObject* context,
                              std::function<void(const QImage&)> done)
{
    ReadLater(path, [shown](const QSize&) { return shown; }, context, std::move(done));
}

void PictureBudget::ReadLater(const QString& path, Sizer sizer, QObject* context,
                              std::function<void(const QImage&)> done)
{
    later<QImage>(context, [path, sizer] { return Read(path, sizer); }, std::move(done));
}

void PictureBudget::ReadFramesLater(const QString& path, Sizer sizer, QObject* context,
                                    std::function<void(const Frames&)> done)
{
    later<Frames>(context, [path, sizer] { return ReadFrames(path, sizer); }, std::move(done));
}

QPixmap PictureBudget::Placeholder(const QSize& size)
{
    const QString key = QStringLiteral("PICTURE_PLACEHOLDER:%1x%2").arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(QColor(238, 238, 238));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap PictureBudget::Centred(const QPixmap& picture, const QSize& size)
{
    QPixmap canvas(size.expandedTo(QSize(1, 1)));
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const QSize fitted = picture.size().boundedTo(size);
    const QSize drawn = picture.size().scaled(fitted, Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn),
                       picture);
    return canvas;
}

int PictureBudget::DecodeCount(bool onGuiThread)
{
    return (onGuiThread ? g_guiDecodes : g_otherDecodes).loadRelaxed();
}

void PictureBudget::SetDecodeBudgetForTests(int milliseconds)
{
    g_budgetMs.storeRelaxed(milliseconds >= 0 ? milliseconds : DecodeBudgetMs);
}

void PictureBudget::SetReadDelayForTests(int milliseconds)
{
    g_readDelayMs.storeRelaxed(qMax(0, milliseconds));
}
