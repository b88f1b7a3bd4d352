#pragma once

#include "ArtManifest.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

// Renders the manifest into the two image folders and writes the resource
// collection file that compiles them in.
class ArtGenerator
{
public:
    // The folder names under the output folder, which are also the resource prefixes.
    static QString folderFor(int scale) { return scale == 2 ? QStringLiteral("Resources") : QStringLiteral("Resources_2k"); }

    explicit ArtGenerator(const ArtManifest& manifest) : m_manifest(manifest) {}

    // Still image or the frames of an animation at scale 1 (2k) or 2 (4K).
    QVector<QImage> render(const ArtEntry& entry, int scale, QString* error) const;
    // Writes both folders and "art.qrc" under outDir; false with errors() on failure.
    bool writeAll(const QString& outDir);
    // One sheet showing every image of the 2k folder with its name.
    QImage contactSheet(int columns) const;
    // One row per animation, showing its frames left to right.
    QImage frameSheet(int rowHeight) const;

    const QStringList& errors() const { return m_errors; }

private:
    // Draws and writes one image in both folders; an error text on failure.
    QString writeEntry(const ArtEntry& entry, const QString& outDir) const;

    const ArtManifest& m_manifest;
    QStringList m_errors;
};
