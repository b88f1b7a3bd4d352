/*
 * Makes small local files that stand for device files and hands out their paths. copyOf looks up
 * the owner and key, and make creates the file when there is none yet. Pictures and video stills
 * become hard links to a look file that lookFile draws once per format, hue and kind; other files
 * get a line of text. copyOf holds m_mutex throughout, because make and lookFile change m_folders
 * and m_looks without locking. exportTo starts from the same copy, and shrink gives one copy an
 * image of its own.
 */
#include "LocalFiles.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace kvsim
{
namespace {
// Takes what follows the last dot in lower case, so IMG_1.JPG and img_1.jpg count as the same
// kind.
QString suffixOf(const std::string& name)
{
    return QFileInfo(QString::fromStdString(name)).suffix().toLower();
}

// The image format to write for a suffix: its own when Qt writes it.
QByteArray formatFor(const QString& suffix)
{
    // The suffix jpg is looked up as jpeg, while a heic or gif name falls through to png.
    const QByteArray wanted = suffix == QLatin1String("jpg") ? QByteArray("jpeg") : suffix.toLatin1();
    static const QList<QByteArray> supported = QImageWriter::supportedImageFormats();
    for (const QByteArray& format : supported) {
        if (format == wanted && (wanted == "jpeg" || wanted == "png" || wanted == "bmp"))
            return format;
    }
    return QByteArray("png");
}

// A picture's look depends only on its hue and whether it is a video still;
// 24 hues, so a device's first photos already write all their looks.
int hueOf(quint64 key)
{
    // Key 5 gives 35 % 24 = 11 and so hue 165. As 7 and 24 share no factor, neighbouring keys get
    // different hues.
    return int((key * 7) % 24) * 15;
}

QImage picture(int hue, bool video)
{
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The hue wraps, so 345 + 39 becomes 24. Saturation reaches at most 209 and value 249,
            // inside the 0 to 255 that fromHsv accepts.
            const QColor color = QColor::fromHsv((hue + x / 4) % 360, 90 + y, 150 + (x + y) % 100);
            line[x] = color.rgb();
        }
    }
    if (video) {
        // A white play mark in the middle.
        for (int y = 40; y < 80; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Row 60 gives 20, so 40 white pixels from x = 68 to 107; row 40 gives 0 and draws
            // none.
            const int half = 20 - qAbs(y - 60);
            for (int x = 68; x < 68 + half * 2 && x < image.width(); ++x)
                line[x] = qRgb(255, 255, 255);
        }
    }
    return image;
}
} // namespace

LocalFiles& LocalFiles::instance()
{
    static LocalFiles files;
    return files;
}

LocalFiles::LocalFiles() : m_dir(QDir::tempPath() + QStringLiteral("/kvdriver-files-XXXXXX"))
{
}

bool LocalFiles::isPicture(const std::string& name)
{
    static const QStringList pictures{"jpg", "jpeg", "png", "heic", "gif", "bmp", "tif", "tiff", "webp"};
    return pictures.contains(suffixOf(name));
}

bool LocalFiles::isVideo(const std::string& name)
{
    static const QStringList videos{"mov", "mp4", "m4v", "3gp", "avi"};
    return videos.contains(suffixOf(name));
}

// Returns an empty string when no file could be made. name and video count only while the file is
// being made; later calls with the same owner and key get the same path. The mutex is not
// recursive, so a caller must not already hold it.
std::string LocalFiles::copyOf(const QString& owner, quint64 key, const std::string& name, bool video)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto id = std::make_pair(owner, key);
    auto found = m_paths.find(id);
    // A remembered path is used only while its file exists, so a lost copy is made again and a
    // failed attempt is retried.
    if (found != m_paths.end() && QFile::exists(QString::fromStdString(found->second)))
        return found->second;
    const std::string path = make(owner, key, name, video).toStdString();
    m_paths[id] = path;
    return path;
}

QString LocalFiles::make(const QString& owner, quint64 key, const std::string& name, bool video)
{
    if (!m_dir.isValid())
        return QString();
    const QString folder = m_dir.path() + QLatin1Char('/') + owner;
    if (!m_folders.contains(folder)) {
        QDir().mkpath(folder);
        m_folders.insert(folder);
    }
    const QString suffix = suffixOf(name);
    const bool videoStill = video || isVideo(name);
    if (videoStill || isPicture(name)) {
        const QByteArray format = formatFor(suffix);
        const std::string path = QFile::encodeName(folder).toStdString() + '/' + std::to_string(key) + '.'
                                 + format.toStdString();
        // A link to the one file of its look: a device of many thousand
        // photos loads with one system call per photo.
        const int hue = hueOf(key);
        std::string look = lookFile(format, hue, videoStill);
        if (look.empty())
            return QString();
        int linked = ::link(look.c_str(), path.c_str());
        if (linked != 0 && errno == ENOENT) {
            // The look file went away: write it again.
            m_looks.erase(lookKey(format, hue, videoStill));
            look = lookFile(format, hue, videoStill);
            linked = look.empty() ? -1 : ::link(look.c_str(), path.c_str());
        }
        // link does not replace an existing name, so a file already at this path has to go first.
        if (linked != 0 && errno == EEXIST && ::unlink(path.c_str()) == 0)
            linked = ::link(look.c_str(), path.c_str());
        const QString result = QFile::decodeName(path.c_str());
        if (linked == 0)
            return result;
        // Without a link, for instance on a file system that has none, a full copy serves.
        // QFile::copy refuses an existing target, hence the removal.
        QFile::remove(result);
        return QFile::copy(QFile::decodeName(look.c_str()), result) ? result : QString();
    }
    // The key names the copy; a suffix too long for a file name is left off.
    const bool keepSuffix = !suffix.isEmpty() && QFile::encodeName(suffix).size() <= 200;
    // A suffix of 200 bytes, a dot and a key of up to 20 digits make 221 bytes, below the usual
    // limit of 255.
    const QString path = QStringLiteral("%1/%2%3").arg(folder).arg(key)
                             .arg(keepSuffix ? QLatin1Char('.') + suffix : QString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("Simulated copy of " + QByteArray::fromStdString(name) + "\n");
    return path;
}

// A jpeg photo of hue 165 gives jpeg-165-0. make must build the same key as lookFile, or it could
// not drop a vanished look.
QString LocalFiles::lookKey(const QByteArray& format, int hue, bool video)
{
    return QStringLiteral("%1-%2-%3").arg(QString::fromLatin1(format)).arg(hue).arg(video ? 1 : 0);
}

std::string LocalFiles::lookFile(const QByteArray& format, int hue, bool video)
{
    const QString key = lookKey(format, hue, video);
    auto found = m_looks.find(key);
    if (found != m_looks.end())
        return found->second;
    const QString folder = m_dir.path() + QStringLiteral("/looks");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + key + QLatin1Char('.') + QString::fromLatin1(format);
    // A failed save is not entered in m_looks, so the next picture of this look tries again.
    if (!picture(hue, video).save(path, format.constData()))
        return std::string();
    return m_looks[key] = QFile::encodeName(path).toStdString();
}

bool LocalFiles::exportTo(const QString& owner, quint64 key, const std::string& name, bool video,
                          const QString& target, quint64 size)
{
    const QString source = QString::fromStdString(copyOf(owner, key, name, video));
    if (source.isEmpty())
        return false;
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return false;
    QFile copy(target);
    // A copy already as large as the device file is left as it is, never cut; a smaller one is
    // extended to size.
    if (quint64(copy.size()) >= size)
        return true;
    return copy.resize(qint64(size));
}

bool LocalFiles::shrink(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    QImage image(file);
    if (image.isNull())
        return false;
    const QByteArray format = formatFor(QFileInfo(file).suffix().toLower());
    const QImage smaller = image.scaled(qMax(1, image.width() / 2), qMax(1, image.height() / 2));
    // Written anew and renamed over the old name, so that the other copies
    // linked to the same look keep theirs.
    const QString part = file + QStringLiteral(".part");
    // The format is passed explicitly because Qt cannot tell it from the .part ending.
    if (!smaller.save(part, format.constData(), 40)) {
        QFile::remove(part);
        return false;
    }
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) == 0;
}
} // namespace kvsim
