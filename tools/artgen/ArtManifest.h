#pragma once

#include "ArtEntry.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The list of every compiled-in image (resources/images.manifest).
// Each line: name, WxH, kind, recipe, description; '#' starts a comment.
class ArtManifest
{
public:
    static const QStringList& kinds();

    // Reads a manifest file; false when it cannot be read or holds errors.
    bool load(const QString& path);
    // Parses manifest text; false when any line is malformed.
    bool parse(const QString& text);

    const QVector<ArtEntry>& entries() const { return m_entries; }
    QStringList names() const;
    bool contains(const QString& name) const;
    const QStringList& errors() const { return m_errors; }

private:
    QVector<ArtEntry> m_entries;
    QStringList m_errors;
};
