#include "PictureBudget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

namespace {
// Decodes of pictures share a small pool of their own, so that a
// conversation full of pictures never starves other background work.
class DecodePool : public QThreadPool
{
public:
    // One decode at a time keeps their memory within one picture's budget.
    DecodePool() { setMaxThreadCount(1); }
};
Q_GLOBAL_STATIC(DecodePool, pool)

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

bool PictureBudget::Open(QImageReader& reader, QSize* declared)
{
    // Only a regular file is read: a FIFO or a device never reaches the decoder.
    if (!QFileInfo(reader.fileName()).isFile())
        return false;
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.format() == "gif")
        size = size.expandedTo(GifCanvas(reader.fileName()));
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    *declared = size;
    return Fits(size, reader.format() == "jpeg");
}

QSize PictureBudget::DeclaredSize(const QString& path)
{
    if (path.isEmpty())
        return QSize();
    QImageReader reader(path);
    QSize declared;
    return Open(reader, &declared) ? declared : QSize();
}

QImage PictureBudget::Read(const QString& path, const QSize& shown)
{
    if (path.isEmpty() || shown.isEmpty())
        return QImage();
    QImageReader reader(path);
    QSize declared;
    if (!Open(reader, &declared))
        return QImage();
    // The scaled size applies before a stored rotation is undone.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    reader.setScaledSize(turned ? shown.transposed() : shown);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    if (image.size() != shown)
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

void PictureBudget::ReadLater(const QString& path, const QSize& shown, QObject* context,
                              std::function<void(const QImage&)> done)
{
    QPointer<QObject> receiver(context);
    pool()->start([path, shown, receiver, done] {
        const QImage image = Read(path, shown);
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        // The GUI thread delivers; a context gone by then drops it.
        QMetaObject::invokeMethod(
            application,
            [receiver, done, image] {
                if (receiver)
                    done(image);
            },
            Qt::QueuedConnection);
    });
}

void PictureBudget::Load(const QString& path, const QSize& declared, const QSize& shown, QObject* context,
                         std::function<void(const QImage&)> done)
{
    if (qint64(declared.width()) * declared.height() <= MaxInlinePixels)
        done(Read(path, shown));
    else
        ReadLater(path, shown, context, std::move(done));
}
