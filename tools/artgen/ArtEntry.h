#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// One image of the manifest: its file name, its size in the 2k folder, its
// kind, the drawing recipe split at ':' and what it shows.
struct ArtEntry
{
    QString name;
    QSize size;
    QString kind;
    QStringList recipe;
    QString description;
    int line = 0;

    bool isGif() const { return name.endsWith(QLatin1String(".gif")); }
};
