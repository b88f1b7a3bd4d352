#pragma once

#include <QPixmap>
#include <QString>

// Images decoded once and shared: every lookup goes through QPixmapCache
// (bounded by its cache limit), keyed by the cleaned path, so a doubled
// slash after the skin's image folder names the same entry.
class KVPixmapCache
{
public:
    // The image of the file, or a null pixmap when it cannot be read.
    static QPixmap Load(const QString& path);
    // The path with doubled separators collapsed.
    static QString CleanPath(const QString& path);
};
