/*
 * Paints small named symbols and short texts as vector shapes. A table maps each name to a
 * function that draws on a 24-unit grid and knows nothing of the target's size or position. draw()
 * looks the name up, runs the function on a transparent layer whose transform maps the grid onto
 * the requested box, and then composes the finished layer onto the caller's painter. The layer is
 * what lets a function erase holes without touching the picture below. Text skips the table and
 * the layer: its outline is measured once and scaled to the box. The table and the sorted name
 * list are built on first use and do not change afterwards.
 */
#include "GlyphPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

using Draw = std::function<void(QPainter&, const QColor&)>;

// Round caps and joins reach half the pen width beyond the given points, so coordinates must leave
// that room inside the grid. A line from 6 to 18 with width 3 covers 4.5 to 19.5.
QPen stroke(const QColor& c, qreal w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Outline mode: the brush is switched off as well, because a brush left over from an earlier fill
// would flood closed shapes such as the clock face.
void strokeOnly(QPainter& p, const QColor& c, qreal w)
{
    p.setPen(stroke(c, w));
    p.setBrush(Qt::NoBrush);
}

// Solid mode: without a pen the shape ends exactly at its coordinates, with nothing added around
// the edge.
void fillOnly(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// Punches a shape out of what is drawn so far (for holes in solid glyphs).
void cut(QPainter& p, const std::function<void()>& shape)
{
    // Saving first means that the caller's pen, brush and composition mode come back after the
    // hole is made. Glyphs such as the broom go on filling with their ink straight after a cut.
    p.save();
    // Clear mode makes the covered pixels transparent whatever the source colour is. The black
    // brush merely supplies opaque coverage. The target needs an alpha channel, which the layer
    // made in draw() has.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The shape runs at once, so lambdas that capture locals by reference stay valid. It may set
    // its own pen, as the shield and the broom do, because the restore below undoes that too.
    shape();
    p.restore();
}

// The outline runs from 6 to 18 across, and its 2-unit pen widens that to 5 to 19. The dot near
// the bottom is a separate fill, so the mode changes between the two.
void phoneBody(QPainter& p, const QColor& c)
{
    strokeOnly(p, c, 2);
    p.drawRoundedRect(QRectF(6, 2, 12, 20), 2.5, 2.5);
    fillOnly(p, c);
    p.drawEllipse(QPointF(12, 18.6), 1.1, 1.1);
}

// The hash is a function-local static, so it is built on the first call and every caller gets the
// same object. draw() depends on that when it compares an iterator from one call with the end from
// another.
const QHash<QString, Draw>& table()
{
    static const QHash<QString, Draw> t = {
        {"phone", [](QPainter& p, const QColor& c) { phoneBody(p, c); }},
        {"check", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 3);
             p.drawPolyline(QPolygonF({QPointF(4.5, 12.5), QPointF(10, 18), QPointF(19.5, 6.5)}));
         }},
        {"cross", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 3);
             p.drawLine(QPointF(6, 6), QPointF(18, 18));
             p.drawLine(QPointF(18, 6), QPointF(6, 18));
         }},
        {"close", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.6);
             p.drawLine(QPointF(7, 7), QPointF(17, 17));
             p.drawLine(QPointF(17, 7), QPointF(7, 17));
         }},
        {"minus", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.6);
             p.drawLine(QPointF(6, 12), QPointF(18, 12));
         }},
        {"plus", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.6);
             p.drawLine(QPointF(6, 12), QPointF(18, 12));
             p.drawLine(QPointF(12, 6), QPointF(12, 18));
         }},
        {"info", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawEllipse(QPointF(12, 6.5), 1.8, 1.8);
             p.drawRoundedRect(QRectF(10.4, 10, 3.2, 9.5), 1.4, 1.4);
         }},
        {"warning", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(10.4, 4, 3.2, 11), 1.5, 1.5);
             p.drawEllipse(QPointF(12, 18.8), 1.9, 1.9);
         }},
        {"question", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.8);
             // The curve rises from the left, bends over to the right and comes back to the middle
             // at y = 14.5. With half the pen width it ends at 15.9, and the dot starts at 19.2 -
             // 1.8 = 17.4, which leaves a gap of 1.5 units.
             QPainterPath path;
             path.moveTo(8, 9);
             path.cubicTo(8, 4, 16, 4, 16, 8.5);
             path.cubicTo(16, 11.5, 12, 11.5, 12, 14.5);
             p.drawPath(path);
             fillOnly(p, c);
             p.drawEllipse(QPointF(12, 19.2), 1.8, 1.8);
         }},
        {"triangle", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             QPainterPath tri;
             tri.moveTo(12, 2);
             tri.lineTo(23, 21.5);
             tri.lineTo(1, 21.5);
             tri.closeSubpath();
             p.drawPath(tri);
             // The bar and dot are erased, not painted in a second colour, so whatever lies under
             // the glyph shows through the mark. The solid triangle has to be drawn before this.
             cut(p, [&] {
                 p.drawRoundedRect(QRectF(10.8, 8, 2.4, 7.5), 1, 1);
                 p.drawEllipse(QPointF(12, 18.2), 1.4, 1.4);
             });
         }},
        {"arrow", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.6);
             p.drawLine(QPointF(5, 12), QPointF(18, 12));
             p.drawPolyline(QPolygonF({QPointF(12.5, 6.5), QPointF(18, 12), QPointF(12.5, 17.5)}));
         }},
        {"back", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.6);
             p.drawPolyline(QPolygonF({QPointF(14.5, 5), QPointF(7.5, 12), QPointF(14.5, 19)}));
         }},
        {"chevron_down", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(22, 6), QPointF(12, 18)}));
         }},
        {"chevron_up", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawPolygon(QPolygonF({QPointF(2, 18), QPointF(22, 18), QPointF(12, 6)}));
         }},
        {"clock", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.2);
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.drawPolyline(QPolygonF({QPointF(12, 6.5), QPointF(12, 12), QPointF(16, 14.5)}));
         }},
        {"pie", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.2);
             p.drawEllipse(QPointF(12, 12), 9, 9);
             fillOnly(p, c);
             // Qt takes angles in sixteenths of a degree, counter-clockwise from three o'clock.
             // Starting at 90 and sweeping -120 goes clockwise from twelve to four o'clock, a
             // third of the disc.
             p.drawPie(QRectF(3, 3, 18, 18), 90 * 16, -120 * 16);
         }},
        {"stop", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(7, 7, 10, 10), 1.5, 1.5);
         }},
        {"eye", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2);
             QPainterPath path;
             path.moveTo(2, 12);
             // Two quadratic curves share their end points at (2, 12) and (22, 12). The control
             // points at y = 2 and y = 22 pull them only half way, so the lids reach y = 7 and y =
             // 17.
             path.quadTo(12, 2, 22, 12);
             path.quadTo(12, 22, 2, 12);
             p.drawPath(path);
             fillOnly(p, c);
             p.drawEllipse(QPointF(12, 12), 3.4, 3.4);
         }},
        {"search", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.6);
             p.drawEllipse(QPointF(10, 10), 6, 6);
             p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
         }},
        {"gear", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             for (int i = 0; i < 8; ++i) {
                 // Each tooth starts from a fresh transform. Without the save and restore the
                 // shift to (12, 12) and the rotation would add up from tooth to tooth.
                 p.save();
                 p.translate(12, 12);
                 p.rotate(i * 45);
                 // In the rotated frame the tooth spans radius 5 to 10. The disc drawn next has
                 // radius 6.5, so the two overlap by 1.5 units and no seam appears between them.
                 p.drawRoundedRect(QRectF(-2, -10, 4, 5), 1, 1);
                 p.restore();
             }
             p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
             // The hole comes last, because the disc would fill it again.
             cut(p, [&] { p.drawEllipse(QPointF(12, 12), 2.8, 2.8); });
         }},
        {"mail", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2);
             p.drawRoundedRect(QRectF(3, 6, 18, 13), 2, 2);
             p.drawPolyline(QPolygonF({QPointF(4, 7.5), QPointF(12, 13.5), QPointF(20, 7.5)}));
         }},
        {"photo", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2);
             p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
             fillOnly(p, c);
             p.drawEllipse(QPointF(8.5, 9.5), 1.8, 1.8);
             p.drawPolygon(QPolygonF({QPointF(4.5, 17.5), QPointF(10, 12), QPointF(13, 15), QPointF(15.5, 12.5), QPointF(19.5, 17.5)}));
         }},
        {"film", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
             cut(p, [&] {
                 // The four perforations on either side start at y = 5, 9, 13 and 17 and are 2
                 // high, so the last ends at 19, within the strip that ends at 21.
                 for (int i = 0; i < 4; ++i) {
                     p.drawRect(QRectF(5.3, 5 + i * 4, 2, 2));
                     p.drawRect(QRectF(16.7, 5 + i * 4, 2, 2));
                 }
                 p.drawRect(QRectF(9, 5, 6, 6));
                 p.drawRect(QRectF(9, 13, 6, 6));
             });
         }},
        {"video", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(2, 7, 13, 10), 2, 2);
             p.drawPolygon(QPolygonF({QPointF(16, 12), QPointF(22, 7.5), QPointF(22, 16.5)}));
         }},
        {"apps", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             // The step of 6.2 leaves a gap of 1.6 between squares of 4.6. The last one starts at
             // 3.5 + 12.4 = 15.9 and ends at 20.5, so the block is centred on 12.
             for (int r = 0; r < 3; ++r)
                 for (int k = 0; k < 3; ++k)
                     p.drawRoundedRect(QRectF(3.5 + k * 6.2, 3.5 + r * 6.2, 4.6, 4.6), 1.2, 1.2);
         }},
        {"chat", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             QPainterPath path;
             path.addRoundedRect(QRectF(2.5, 4, 19, 13), 5, 5);
             path.moveTo(6, 15);
             path.lineTo(5, 21);
             path.lineTo(11.5, 16);
             // A painter path fills by the odd-even rule, so the area where the tail overlaps the
             // rounded body would turn into a hole. Simplifying merges both into one outline
             // first.
             p.drawPath(path.simplified());
         }},
        {"person", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawEllipse(QPointF(12, 8), 4.5, 4.5);
             QPainterPath body;
             body.moveTo(3.5, 21);
             body.cubicTo(3.5, 13, 20.5, 13, 20.5, 21);
             body.closeSubpath();
             p.drawPath(body);
         }},
        {"calendar", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2);
             p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
             p.drawLine(QPointF(8, 3), QPointF(8, 7));
             p.drawLine(QPointF(16, 3), QPointF(16, 7));
             fillOnly(p, c);
             p.drawRect(QRectF(3.5, 8.5, 17, 2));
             // The cells start at x = 6.5, 10.5 and 14.5 and the lower row ends at y = 18.5, which
             // keeps them inside the frame and below the header bar.
             for (int r = 0; r < 2; ++r)
                 for (int k = 0; k < 3; ++k)
                     p.drawRect(QRectF(6.5 + k * 4, 12.5 + r * 3.8, 2.4, 2.2));
         }},
        {"handset", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             QPainterPath path;
             path.moveTo(6.5, 3);
             path.lineTo(9.5, 3.5);
             path.lineTo(11, 8.5);
             path.lineTo(8.5, 10.5);
             path.cubicTo(9.5, 13, 11, 14.5, 13.5, 15.5);
             path.lineTo(15.5, 13);
             path.lineTo(20.5, 14.5);
             path.lineTo(21, 17.5);
             path.cubicTo(20, 20.5, 17, 21.5, 14, 20);
             path.cubicTo(9, 17.5, 6.5, 15, 4, 10);
             path.cubicTo(2.5, 7, 3.5, 4, 6.5, 3);
             p.drawPath(path);
         }},
        {"note", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2);
             p.drawRoundedRect(QRectF(4.5, 3, 15, 18), 2, 2);
             p.drawLine(QPointF(8, 8.5), QPointF(16, 8.5));
             p.drawLine(QPointF(8, 12.5), QPointF(16, 12.5));
             p.drawLine(QPointF(8, 16.5), QPointF(13, 16.5));
         }},
        {"globe", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 1.8);
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.drawEllipse(QPointF(12, 12), 4, 9);
             p.drawLine(QPointF(3, 12), QPointF(21, 12));
             p.drawLine(QPointF(12, 3), QPointF(12, 21));
         }},
        {"bookmark", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(18, 3), QPointF(18, 21), QPointF(12, 16), QPointF(6, 21)}));
         }},
        {"mic", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(9, 2.5, 6, 12), 3, 3);
             strokeOnly(p, c, 2);
             // The arc starts at nine o'clock and runs counter-clockwise through the bottom to
             // three o'clock. Its lowest point is y = 18, where the stand begins.
             p.drawArc(QRectF(5.5, 6, 13, 12), 180 * 16, 180 * 16);
             p.drawLine(QPointF(12, 18), QPointF(12, 21.5));
             p.drawLine(QPointF(8.5, 21.5), QPointF(15.5, 21.5));
         }},
        {"voice", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.2);
             // The three boxes share the centre (6.5, 12) and have radii 5.5, 9.5 and 13.5. Some
             // box corners are negative, but only the quarter facing right is drawn, and that
             // stays on the grid.
             p.drawArc(QRectF(1, 6.5, 11, 11), -45 * 16, 90 * 16);
             p.drawArc(QRectF(-3, 2.5, 19, 19), -45 * 16, 90 * 16);
             p.drawArc(QRectF(-7, -1.5, 27, 27), -45 * 16, 90 * 16);
         }},
        {"gift", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
             cut(p, [&] { p.drawRect(QRectF(4, 9, 16, 1.2)); });
             // The seal has a fixed gold colour and does not follow the ink. It is painted over
             // the slot cut just before, so it covers the middle of that slot.
             fillOnly(p, QColor(0xf7, 0xc5, 0x4a));
             p.drawEllipse(QPointF(12, 10), 2.6, 2.6);
         }},
        {"pin", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             QPainterPath path;
             path.moveTo(12, 22);
             path.cubicTo(5, 14, 4.5, 11, 4.5, 9.5);
             // The arc begins at its nine o'clock point, (4.5, 9.5), which is where the first
             // curve ends, so no joining line appears. The negative sweep takes it clockwise over
             // the top to (19.5, 9.5).
             path.arcTo(QRectF(4.5, 2, 15, 15), 180, -180);
             path.cubicTo(19.5, 11, 19, 14, 12, 22);
             p.drawPath(path);
             cut(p, [&] { p.drawEllipse(QPointF(12, 9.5), 3, 3); });
         }},
        {"lock", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.2);
             // The half circle ends at (7, 9) and (17, 9). The two short lines carry it down to y
             // = 11, below the top of the body at 10.5, so shackle and body join without a gap.
             p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
             p.drawLine(QPointF(7, 9), QPointF(7, 11));
             p.drawLine(QPointF(17, 9), QPointF(17, 11));
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(4.5, 10.5, 15, 11), 2, 2);
         }},
        {"unlock", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.2);
             p.drawArc(QRectF(11, 2, 10, 12), 0, 180 * 16);
             p.drawLine(QPointF(21, 8), QPointF(21, 10.5));
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(3, 10.5, 15, 11), 2, 2);
         }},
        {"shield", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             QPainterPath path;
             path.moveTo(12, 2);
             path.lineTo(20.5, 5.5);
             path.cubicTo(20.5, 14, 17, 19, 12, 22);
             path.cubicTo(7, 19, 3.5, 14, 3.5, 5.5);
             path.closeSubpath();
             p.drawPath(path);
             cut(p, [&] {
                 p.drawRoundedRect(QRectF(8.5, 10.5, 7, 6), 1, 1);
                 // cut() switches the pen off, so the shackle needs one of its own. In clear mode
                 // its colour does not show. The arc ends at y = 10.5, the top edge of the erased
                 // box.
                 p.setPen(stroke(Qt::black, 1.6));
                 p.setBrush(Qt::NoBrush);
                 p.drawArc(QRectF(9.6, 7, 4.8, 7), 0, 180 * 16);
             });
         }},
        {"trash", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(3.5, 5, 17, 2.6), 1, 1);
             p.drawRect(QRectF(9.5, 2.5, 5, 2.5));
             p.drawPolygon(QPolygonF({QPointF(5.5, 8.8), QPointF(18.5, 8.8), QPointF(17.2, 21.5), QPointF(6.8, 21.5)}));
             cut(p, [&] {
                 p.drawRect(QRectF(9, 11, 1.5, 8));
                 p.drawRect(QRectF(13.5, 11, 1.5, 8));
             });
         }},
        {"eraser", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.save();
             // Body and band share this rotated frame, because cut() keeps the transform in force.
             // The frame is dropped before the base line is drawn, which has to stay level.
             p.translate(12, 11);
             p.rotate(-40);
             p.drawRoundedRect(QRectF(-9, -4.5, 18, 9), 2, 2);
             // The band is 9.2 high against a body of 9, so it passes both edges by 0.1 and leaves
             // no thin rim of ink there.
             cut(p, [&] { p.drawRect(QRectF(-2.6, -4.6, 1.2, 9.2)); });
             p.restore();
             strokeOnly(p, c, 1.6);
             p.drawLine(QPointF(6, 21), QPointF(21, 21));
         }},
        {"broom", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.2);
             p.drawLine(QPointF(20, 2.5), QPointF(13.5, 10.5));
             fillOnly(p, c);
             p.drawPolygon(QPolygonF({QPointF(10.2, 9.2), QPointF(16.4, 13.4), QPointF(14.6, 15.4), QPointF(8.4, 11.2)}));
             p.drawPolygon(QPolygonF({QPointF(8.6, 12.2), QPointF(14.4, 16.2), QPointF(11.5, 22), QPointF(2, 15.6)}));
             cut(p, [&] {
                 p.setPen(stroke(Qt::black, 0.9));
                 for (int k = 1; k < 4; ++k) {
                     // Quarter points along the upper and lower edge give the ends of each bristle
                     // line. For k = 2 they are (11.5, 14.2) and (6.75, 18.8), and the line starts
                     // a quarter of the way down, at about (10.3, 15.35).
                     const QPointF top = QPointF(8.6, 12.2) + (QPointF(14.4, 16.2) - QPointF(8.6, 12.2)) * (k / 4.0);
                     const QPointF bottom = QPointF(2, 15.6) + (QPointF(11.5, 22) - QPointF(2, 15.6)) * (k / 4.0);
                     p.drawLine(top + (bottom - top) * 0.25, bottom);
                 }
             });
             // These dust specks rely on cut() having restored the ink brush and the absent pen.
             p.drawEllipse(QPointF(19, 17.5), 1.3, 1.3);
             p.drawEllipse(QPointF(21, 13), 0.9, 0.9);
         }},
        {"bug", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawEllipse(QRectF(7, 7, 10, 14));
             p.drawEllipse(QPointF(12, 6), 3, 2.6);
             strokeOnly(p, c, 1.8);
             for (int i = 0; i < 3; ++i) {
                 // The legs sit at y = 11, 14.5 and 18. The right-hand x values mirror the left
                 // ones around 12: 24 - 3.5 = 20.5 and 24 - 7.5 = 16.5.
                 const qreal y = 11 + i * 3.5;
                 p.drawLine(QPointF(3.5, y - 1), QPointF(7.5, y));
                 p.drawLine(QPointF(20.5, y - 1), QPointF(16.5, y));
             }
         }},
        {"download", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.6);
             p.drawLine(QPointF(12, 3), QPointF(12, 15));
             p.drawPolyline(QPolygonF({QPointF(6.5, 10), QPointF(12, 15.5), QPointF(17.5, 10)}));
             p.drawLine(QPointF(4.5, 20.5), QPointF(19.5, 20.5));
         }},
        {"folder", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(2.5, 4.5, 8.5, 5), 1.5, 1.5);
             p.drawRoundedRect(QRectF(2.5, 7, 19, 13.5), 2, 2);
         }},
        {"music", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawEllipse(QPointF(7, 18), 3.4, 2.8);
             p.drawEllipse(QPointF(17.5, 16), 3.4, 2.8);
             // Both stems and the beam form one concave polygon, so there are no inner edges where
             // antialiasing could show a seam.
             p.drawPolygon(QPolygonF({QPointF(9, 18), QPointF(9, 5.5), QPointF(20.5, 3), QPointF(20.5, 16), QPointF(19, 16), QPointF(19, 7.5), QPointF(10.5, 9.3), QPointF(10.5, 18)}));
         }},
        {"play", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawPolygon(QPolygonF({QPointF(8.5, 5), QPointF(19, 12), QPointF(8.5, 19)}));
         }},
        {"usb", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             p.drawRoundedRect(QRectF(7, 2, 10, 9), 1, 1);
             p.drawRoundedRect(QRectF(5, 10, 14, 7), 2, 2);
             p.drawRect(QRectF(10.5, 17, 3, 5));
             cut(p, [&] {
                 p.drawRect(QRectF(9, 4.5, 2, 2));
                 p.drawRect(QRectF(13, 4.5, 2, 2));
             });
         }},
        {"transfer", [](QPainter& p, const QColor& c) {
             strokeOnly(p, c, 2.2);
             p.drawLine(QPointF(4, 8), QPointF(19, 8));
             p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(19, 8), QPointF(15, 12)}));
             p.drawLine(QPointF(20, 16), QPointF(5, 16));
             p.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(5, 16), QPointF(9, 20)}));
         }},
        {"sparkle", [](QPainter& p, const QColor& c) {
             fillOnly(p, c);
             QPainterPath path;
             path.moveTo(12, 2);
             // The control points lie one unit from the centre, which draws the sides inwards and
             // leaves four thin tips.
             path.quadTo(13, 11, 22, 12);
             path.quadTo(13, 13, 12, 22);
             path.quadTo(11, 13, 2, 12);
             path.quadTo(11, 11, 12, 2);
             p.drawPath(path);
         }},
    };
    return t;
}

} // namespace

// A hash gives its keys in no fixed order, so they are sorted once to make listings repeatable.
const QStringList& GlyphPainter::glyphs()
{
    static const QStringList list = [] {
        QStringList l = table().keys();
        l.sort();
        return l;
    }();
    return list;
}

bool GlyphPainter::has(const QString& glyph)
{
    // Lets a caller test a name before it draws, as bubble() does to report an error in its own
    // words.
    return table().contains(glyph);
}

// Draws in the painter's current coordinates and leaves its state as it was. The painter's clip
// and opacity act when the finished layer is composed, so a faded glyph fades as a whole and its
// overlapping parts do not show.
bool GlyphPainter::draw(QPainter& p, const QString& glyph, const QRectF& box, const QColor& ink)
{
    const auto it = table().constFind(glyph);
    if (it == table().constEnd())
        return false;
    // Glyphs with holes clear pixels, so they are drawn on a layer of their own.
    const QRect area = p.transform().mapRect(box).toAlignedRect().adjusted(-2, -2, 2, 2)
                           .intersected(QRect(0, 0, p.device()->width(), p.device()->height()));
    // The box lies wholly outside the device, so there is nothing to paint. The name is known,
    // though, and the result is still true.
    if (area.isEmpty())
        return true;
    // The layer covers just the glyph's device pixels plus a margin of 2 for soft edges. A box of
    // 24 x 24 at (10, 10) with no transform gives a layer of 28 x 28 placed at (8, 8).
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended into
    // it.
    layer.fill(Qt::transparent);
    QPainter lp(&layer);
    lp.setRenderHints(p.renderHints());
    // The caller's transform applies first and the shift to the layer's corner second. In the
    // reverse order the shift would be scaled along with the drawing.
    lp.setTransform(p.transform() * QTransform::fromTranslate(-area.left(), -area.top()));
    // The shorter side decides, so glyphs keep their proportions. A box of 40 x 20 gives a side of
    // 20, an offset of 10 from the left and a scale of 20 / 24.
    const qreal side = qMin(box.width(), box.height());
    lp.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    lp.scale(side / 24.0, side / 24.0);
    (*it)(lp, ink);
    // The painter on the layer must finish before the image is read.
    lp.end();
    p.save();
    // The layer is already in device pixels, so the caller's transform would otherwise be applied
    // twice.
    p.resetTransform();
    p.drawImage(area.topLeft(), layer);
    p.restore();
    return true;
}

// Fits the text by its inked outline, not by font metrics, so a lone capital sits in the true
// middle. fill is the share of the box that the outline may take in the tighter direction.
void GlyphPainter::drawText(QPainter& p, const QString& text, const QRectF& box, const QColor& ink, qreal fill)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // This size serves for measuring only, since the outline is scaled afterwards. If the family
    // is not installed Qt substitutes another, and the fit still holds because that one is
    // measured.
    font.setPixelSize(100);
    const QFontMetricsF fm(font);
    const QRectF bounds = fm.tightBoundingRect(text);
    // Text without visible ink has no bounds to divide by.
    if (bounds.isEmpty())
        return;
    // In a box of 40 x 40 with fill 0.62 the outline may be 24.8 units each way. Bounds of 60 x 80
    // then give the smaller of 0.413 and 0.31.
    const qreal scale = qMin(box.width() * fill / bounds.width(), box.height() * fill / bounds.height());
    p.save();
    p.translate(box.center());
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath path;
    // addText() takes the baseline origin. Passing the negated centre of the bounds puts the
    // middle of the ink at (0, 0), which the translation above has moved to the centre of the box.
    path.addText(-bounds.center(), font, text);
    p.drawPath(path);
    p.restore();
}
