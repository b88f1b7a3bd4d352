/*
 * Redirects gSkin to a temporary folder for the lifetime of the object, fills that folder with
 * images on request and reads back the colours that widgets paint. The former folder is remembered
 * on construction and set again on destruction, so objects whose lifetimes overlap must end in
 * reverse order.
 */
#include "SkinImages.h"

#include "CSkin.h"

#include <QFile>
#include <QImage>
#include <QWidget>

SkinImages::SkinImages()
    : m_previousFolder(gSkin.GetImagePath())
{
    gSkin.SetImagePathEx(folder());
}

SkinImages::~SkinImages()
{
    // Runs before the members are destroyed, so gSkin has left the temporary folder by the time
    // QTemporaryDir removes it.
    gSkin.SetImagePathEx(m_previousFolder);
}

QString SkinImages::folder() const
{
    // File names are appended directly, here and by the callers, so the slash at the end is
    // needed.
    return m_dir.path() + QStringLiteral("/");
}

QString SkinImages::write(const QString& name, const QColor& colour, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = folder() + name;
    image.save(path, "PNG");
    return path;
}

QString SkinImages::writeGif(const QString& name)
{
    // 1 x 1 pixel, two frames of 10 ms, looping.
    static const unsigned char header[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
        0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
        0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0x00, 0x00, 0x00};
    static const unsigned char frame[] = {
        0x21, 0xF9, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
        0x02, 0x02, 0x44, 0x01, 0x00};
    QByteArray bytes(reinterpret_cast<const char*>(header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(frame), sizeof frame);
    // The same frame is added a second time, which gives the image its two frames.
    bytes.append(reinterpret_cast<const char*>(frame), sizeof frame);
    bytes.append(char(0x3B));
    const QString path = folder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QColor SkinImages::paintedColour(QWidget* widget, const QPoint& point)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Leaving out the window background keeps untouched pixels transparent, so an alpha of 0 means
    // that nothing was painted at that point.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixelColor(point);
}
