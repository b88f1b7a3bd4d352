/*
 * Turns the manifest's entries into image files at scales 1 and 2, with a Qt resource file listing
 * them, and into overview sheets held in memory. Rendering is the common step: a GIF entry yields
 * its animation frames and any other entry a single still, and both writing and the sheets build
 * on that. Writing spreads the GIF entries over worker threads, which share an index counter and a
 * locked error list, while the calling thread handles the stills. A failing entry is recorded and
 * the rest still run.
 */
#include "ArtGenerator.h"

#include "AnimationPainter.h"
#include "ArtPalette.h"
#include "GifWriter.h"
#include "StillPainter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Leaves a file with equal content alone, so its time stamp stays as it was, and reports that as
// success. A write that stores fewer bytes than given counts as a failure.
bool writeIfChanged(const QString& path, const QByteArray& data)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
        return true;
    // Released first, because the same path is opened for writing next.
    existing.close();
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// GIF frames get a white ground and stills a transparent one.
QImage canvas(const QSize& size, int scale, bool opaque)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    return image;
}

} // namespace

// A bad animation recipe gives an empty vector. If a painter fails later, the picture it was
// working on is still in the result, so callers must look at error and not only at the number of
// images.
QVector<QImage> ArtGenerator::render(const ArtEntry& entry, int scale, QString* error) const
{
    QVector<QImage> frames;
    if (entry.isGif()) {
        AnimationPainter::Timing timing;
        *error = AnimationPainter::timing(entry, &timing);
        for (int i = 0; error->isEmpty() && i < timing.frames; ++i) {
            QImage image = canvas(entry.size, scale, true);
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // The painters draw in units of entry.size; this transform spreads them over the
            // larger canvas, so shapes are drawn at full resolution instead of being enlarged.
            p.scale(scale, scale);
            *error = AnimationPainter::paintFrame(p, entry, i);
            // Painting has to end before the image is handed on; copying a QImage with an active
            // painter forces a deep copy.
            p.end();
            frames << image;
        }
    } else {
        QImage image = canvas(entry.size, scale, false);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        *error = StillPainter::paint(p, entry);
        p.end();
        frames << image;
    }
    return frames;
}

// Returns the first error as text, or an empty string. It stops there, so the scale 1 file may
// already be written when scale 2 fails. Workers and the calling thread run this at the same time,
// so it must keep its working data in locals.
QString ArtGenerator::writeEntry(const ArtEntry& entry, const QString& outDir) const
{
    for (int scale : {1, 2}) {
        QString error;
        const QVector<QImage> frames = render(entry, scale, &error);
        if (!error.isEmpty())
            return QStringLiteral("images.manifest:%1: %2: %3").arg(entry.line).arg(entry.name, error);
        QByteArray data;
        if (entry.isGif()) {
            AnimationPainter::Timing timing;
            // The result can be ignored, since render has already accepted the same recipe.
            AnimationPainter::timing(entry, &timing);
            data = GifWriter::encode(frames, timing.delayMs, timing.loop);
        } else {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            // PNG stores colours that are not multiplied by alpha, so the canvas format is
            // converted first.
            frames.first().convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        }
        const QString path = outDir + QLatin1Char('/') + folderFor(scale) + QLatin1Char('/') + entry.name;
        if (!writeIfChanged(path, data))
            return QStringLiteral("%1: cannot be written").arg(path);
    }
    return QString();
}

bool ArtGenerator::writeAll(const QString& outDir)
{
    m_errors.clear();
    QDir dir(outDir);
    for (int scale : {1, 2})
        dir.mkpath(folderFor(scale));
    // The resource list is built from the manifest alone, before any drawing, and names both
    // scales whether or not an entry succeeds later.
    QByteArray qrc("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n");
    for (int scale : {1, 2}) {
        qrc += "<qresource prefix=\"/" + folderFor(scale).toUtf8() + "\">\n";
        for (const ArtEntry& entry : m_manifest.entries())
            qrc += "  <file alias=\"" + entry.name.toUtf8() + "\">" + folderFor(scale).toUtf8() + "/" + entry.name.toUtf8() + "</file>\n";
        qrc += "</qresource>\n";
    }
    qrc += "</RCC>\n";
    // Animations (no text, so safe to paint off the GUI thread) are drawn by
    // worker threads while this thread draws the still images.
    QVector<const ArtEntry*> animations;
    for (const ArtEntry& entry : m_manifest.entries())
        if (entry.isGif())
            animations << &entry;
    std::atomic<int> next{0};
    std::mutex errorsMutex;
    QStringList workerErrors;
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown; the bounds turn that into one
    // worker and stop at four.
    const int count = int(qBound(1u, std::thread::hardware_concurrency(), 4u));
    for (int w = 0; w < count; ++w)
        workers.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker, so no GIF is drawn
            // twice. With an empty list the first index, 0, already ends the loop.
            for (int i = next++; i < animations.size(); i = next++) {
                const QString error = writeEntry(*animations.at(i), outDir);
                if (!error.isEmpty()) {
                    std::lock_guard<std::mutex> lock(errorsMutex);
                    workerErrors << error;
                }
            }
        });
    for (const ArtEntry& entry : m_manifest.entries())
        if (!entry.isGif()) {
            const QString error = writeEntry(entry, outDir);
            if (!error.isEmpty())
                m_errors << error;
        }
    // The workers hold references to local variables, so they must finish before these go out of
    // scope. Only after the joins can workerErrors be read without the lock.
    for (std::thread& t : workers)
        t.join();
    m_errors << workerErrors;
    // Written last and always: its time stamp tells the build that images changed.
    QFile qrcFile(dir.filePath(QStringLiteral("art.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrcFile.write(qrc) != qrc.size())
        m_errors << QStringLiteral("art.qrc cannot be written");
    return m_errors.isEmpty();
}

// Draws one box per entry with a reduced picture and the file name. columns must be greater than
// 0.
QImage ArtGenerator::contactSheet(int columns) const
{
    const int cell = 150;
    const int label = 30;
    const QVector<ArtEntry>& entries = m_manifest.entries();
    // Rounds up, so a partly filled last row gets its space: 10 entries in 4 columns give 13 / 4 =
    // 3 rows.
    const int rows = (entries.size() + columns - 1) / columns;
    QImage sheet(columns * cell, rows * (cell + label), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf4, 0xf7, 0xfa));
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    for (int i = 0; i < entries.size(); ++i) {
        const ArtEntry& entry = entries.at(i);
        const QRect box((i % columns) * cell, (i / columns) * (cell + label), cell, cell + label);
        p.fillRect(box.adjusted(4, 4, -4, -4), Qt::white);
        QString error;
        const QVector<QImage> frames = render(entry, 1, &error);
        // An animation with a bad recipe leaves its white box empty, without a name.
        if (frames.isEmpty())
            continue;
        // Takes the middle frame as typical of an animation, such as index 4 of 8; a still has
        // only index 0.
        const QImage& image = frames.at(frames.size() / 2);
        QSize shown = image.size();
        // Pictures are only made smaller, never enlarged: 300 x 100 becomes 134 x 44, while 40 x
        // 40 stays.
        if (shown.width() > cell - 16 || shown.height() > cell - 16)
            shown.scale(cell - 16, cell - 16, Qt::KeepAspectRatio);
        const QRect target(box.left() + (cell - shown.width()) / 2, box.top() + (cell - shown.height()) / 2, shown.width(), shown.height());
        p.drawImage(target, image);
        p.setPen(ArtPalette::slate());
        // File names may have no spaces to break at, so wrapping is allowed at any character.
        p.drawText(QRect(box.left() + 4, box.top() + cell - 4, cell - 8, label), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, entry.name);
    }
    return sheet;
}

// Draws one row per GIF entry, its name followed by its frames in order. The first pass scales the
// frames and measures the rows, because the sheet's width must be known before anything is drawn.
QImage ArtGenerator::frameSheet(int rowHeight) const
{
    QVector<QVector<QImage>> rows;
    QStringList names;
    int width = 0;
    for (const ArtEntry& entry : m_manifest.entries()) {
        if (!entry.isGif())
            continue;
        QString error;
        QVector<QImage> frames = render(entry, 1, &error);
        // The 200 reserved for the name and the 6 between frames must match the x steps in the
        // drawing loop below, or the widest row would be cut off.
        int rowWidth = 200;
        for (QImage& f : frames) {
            // Frames are fitted into 4 * rowHeight by rowHeight and only ever reduced. With
            // rowHeight 100, a 600 x 200 frame becomes 300 x 100.
            if (f.height() > rowHeight || f.width() > 4 * rowHeight)
                f = f.scaled(4 * rowHeight, rowHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            rowWidth += f.width() + 6;
        }
        width = qMax(width, rowWidth);
        rows << frames;
        names << entry.name;
    }
    QImage sheet(width, rows.size() * (rowHeight + 12), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf4, 0xf7, 0xfa));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(ArtPalette::slate());
    for (int r = 0; r < rows.size(); ++r) {
        const int top = r * (rowHeight + 12) + 6;
        p.drawText(QRect(6, top, 190, rowHeight), Qt::AlignVCenter | Qt::AlignLeft, names.at(r));
        int x = 200;
        for (const QImage& f : rows.at(r)) {
            // Frames lower than the row are centred vertically.
            p.drawImage(x, top + (rowHeight - f.height()) / 2, f);
            x += f.width() + 6;
        }
    }
    return sheet;
}
