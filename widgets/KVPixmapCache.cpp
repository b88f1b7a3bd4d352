#include "KVPixmapCache.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>

QString KVPixmapCache::CleanPath(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

QPixmap KVPixmapCache::Load(const QString& path)
{
    if (path.isEmpty())
        return QPixmap();
    const QString cleaned = CleanPath(path);
    QString key = QStringLiteral("kvpix:") + cleaned;
    if (!cleaned.startsWith(QLatin1Char(':'))) {
        // A file on disk may be rewritten (downloads): its time and size
        // belong to the key, so a new content is decoded again.
        const QFileInfo info(cleaned);
        key += QLatin1Char(':') + QString::number(info.lastModified().toMSecsSinceEpoch())
               + QLatin1Char(':') + QString::number(info.size());
    }
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    if (pixmap.load(cleaned))
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}
