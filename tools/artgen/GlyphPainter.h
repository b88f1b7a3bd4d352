#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// Flat glyphs drawn in one colour on a 24 x 24 grid, fitted into a box.
class GlyphPainter
{
public:
    static const QStringList& glyphs();
    static bool has(const QString& glyph);
    // Draws the glyph centred in box; false for an unknown glyph.
    static bool draw(QPainter& p, const QString& glyph, const QRectF& box, const QColor& ink);
    // Bold text (an app initial or a file type) centred in box.
    static void drawText(QPainter& p, const QString& text, const QRectF& box, const QColor& ink, qreal fill = 0.62);
};
