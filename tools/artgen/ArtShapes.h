#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// Composite shapes shared by the still images and the animations.
class ArtShapes
{
public:
    // Rounded square with a soft top-to-bottom shade.
    static void tile(QPainter& p, const QRectF& r, const QColor& c, qreal radius);
    // Filled disc with the same shade.
    static void disc(QPainter& p, const QRectF& r, const QColor& c);
    // A phone: dark rim, light screen; returns the screen rectangle.
    static QRectF phone(QPainter& p, const QRectF& r, const QColor& screen);
    // Soft oval shadow under an object.
    static void shadow(QPainter& p, const QRectF& r);
    // A sheet of paper with a folded corner and text lines.
    static void document(QPainter& p, const QRectF& r, const QColor& accent);
    // A small landscape photo card.
    static void photo(QPainter& p, const QRectF& r);
    // A folder.
    static void folder(QPainter& p, const QRectF& r, const QColor& c);
    // A magnifier whose lens is centred on c.
    static void magnifier(QPainter& p, const QPointF& c, qreal radius);
    // A USB cable from a plug at `plug` (pointing up) running down to the bottom edge.
    static void cable(QPainter& p, const QPointF& plug, qreal width, qreal bottom);
    // A round badge with a white glyph.
    static void glyphBadge(QPainter& p, const QRectF& r, const QString& glyph, const QColor& c);
};
