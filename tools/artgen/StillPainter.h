#pragma once

#include <QString>
#include <QStringList>

class QPainter;
struct ArtEntry;

// Draws the still images (PNG) of the manifest from their recipes, in the
// 2k size; the caller scales the painter for the double-size folder.
class StillPainter
{
public:
    static const QStringList& recipes();
    // Draws the entry; returns an error text for an unknown recipe or argument.
    static QString paint(QPainter& p, const ArtEntry& entry);
};
