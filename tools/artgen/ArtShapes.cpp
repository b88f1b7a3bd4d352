/*
 * Draws small composite pictures from a few filled primitives, stacked back to front, so the order
 * of the draw calls decides what stays visible. Nearly all measures are fractions of the
 * rectangle, radius or width passed in, which lets one shape serve different image sizes. The
 * methods keep no data of their own; they work on the caller's painter and leave its pen and brush
 * changed, so a caller sets both again before drawing more.
 */
#include "ArtShapes.h"

#include "ArtPalette.h"
#include "GlyphPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The gradient runs in the coordinates of r, so the brush suits just the shape drawn in that same
// rectangle.
QBrush shade(const QRectF& r, const QColor& c)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(108));
    g.setColorAt(1, c.darker(104));
    return g;
}

} // namespace

void ArtShapes::tile(QPainter& p, const QRectF& r, const QColor& c, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(shade(r, c));
    p.drawRoundedRect(r, radius, radius);
}

void ArtShapes::disc(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(shade(r, c));
    p.drawEllipse(r);
}

// For a 100 by 200 rectangle at the origin the rim is 7 and the top and bottom bands are 20, so
// the returned screen is 86 by 160 at (7, 20), and callers can draw content into it.
QRectF ArtShapes::phone(QPainter& p, const QRectF& r, const QColor& screen)
{
    const qreal rim = r.width() * 0.07;
    const qreal radius = r.width() * 0.16;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0x46, 0x50));
    p.drawRoundedRect(r, radius, radius);
    const QRectF screenRect = r.adjusted(rim, r.height() * 0.1, -rim, -r.height() * 0.1);
    p.setBrush(screen);
    p.drawRoundedRect(screenRect, radius * 0.25, radius * 0.25);
    p.setBrush(QColor(0x5a, 0x66, 0x70));
    const qreal speaker = r.width() * 0.22;
    p.drawRoundedRect(QRectF(r.center().x() - speaker / 2, r.top() + r.height() * 0.045, speaker, r.height() * 0.015 + 0.5), 1, 1);
    const qreal button = qMin(r.width(), r.height()) * 0.11;
    p.setBrush(QColor(0x5a, 0x66, 0x70));
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.05), button / 2, button / 2);
    return screenRect;
}

void ArtShapes::shadow(QPainter& p, const QRectF& r)
{
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(0x29, 0x90, 0xff, 50));
    g.setColorAt(1, QColor(0x29, 0x90, 0xff, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.save();
    p.translate(r.center());
    p.scale(1, r.height() / r.width());
    p.drawEllipse(QPointF(0, 0), r.width() / 2, r.width() / 2);
    p.restore();
}

void ArtShapes::document(QPainter& p, const QRectF& r, const QColor& accent)
{
    // The width sets both legs of the fold, so the cut runs at 45 degrees; at width 100 it takes
    // 28 off the top and the right side.
    const qreal fold = r.width() * 0.28;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(QColor(0xc9, 0xd6, 0xe3), qMax<qreal>(1, r.width() * 0.03)));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtPalette::sky());
    p.drawPolygon(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                             QPointF(r.right() - fold, r.top() + fold)}));
    const qreal lh = r.height() * 0.07;
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + r.height() * (0.38 + i * 0.14);
        const qreal w = (i == 3 ? 0.45 : 0.7) * r.width();
        p.setBrush(i == 0 ? accent : QColor(0xd5, 0xdf, 0xe8));
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.15, y, w, lh), lh / 2, lh / 2);
    }
}

void ArtShapes::photo(QPainter& p, const QRectF& r)
{
    const qreal frame = qMax<qreal>(1, r.width() * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, frame, frame);
    const QRectF in = r.adjusted(frame, frame, -frame, -frame);
    QLinearGradient sky(in.topLeft(), in.bottomLeft());
    sky.setColorAt(0, QColor(0x8e, 0xc8, 0xff));
    sky.setColorAt(1, QColor(0xd6, 0xec, 0xff));
    p.setBrush(sky);
    p.drawRect(in);
    // The sun's radius comes from the width, so in a picture more than three times as wide as high
    // it would reach over the top edge without this clip. Restoring afterwards frees the outline
    // from the clip.
    p.save();
    p.setClipRect(in);
    p.setBrush(QColor(0xff, 0xd1, 0x5c));
    p.drawEllipse(QPointF(in.left() + in.width() * 0.28, in.top() + in.height() * 0.3), in.width() * 0.1, in.width() * 0.1);
    p.setBrush(ArtPalette::green());
    p.drawPolygon(QPolygonF({QPointF(in.left(), in.bottom()), QPointF(in.left() + in.width() * 0.35, in.top() + in.height() * 0.5),
                             QPointF(in.left() + in.width() * 0.6, in.top() + in.height() * 0.78),
                             QPointF(in.left() + in.width() * 0.75, in.top() + in.height() * 0.6), QPointF(in.right(), in.bottom())}));
    p.restore();
    p.setPen(QPen(QColor(0xc9, 0xd6, 0xe3), qMax<qreal>(0.6, r.width() * 0.015)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, frame, frame);
}

// Three layers overlap: at height 100 the tab shows in the top 12, the back panel from 12 to 28,
// and the front covers the rest.
void ArtShapes::folder(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(112));
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * 0.45, r.height() * 0.3), r.width() * 0.05, r.width() * 0.05);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.12, r.width(), r.height() * 0.88), r.width() * 0.06, r.width() * 0.06);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(115));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.28, r.width(), r.height() * 0.72), r.width() * 0.06, r.width() * 0.06);
}

// With radius 10 the handle's round end reaches about 16.5 right of and below c, so the drawing
// needs more room on that side than the lens does.
void ArtShapes::magnifier(QPainter& p, const QPointF& c, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(ArtPalette::blue(), radius * 0.28, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(0x3c, 0x46, 0x50), radius * 0.42, Qt::SolidLine, Qt::RoundCap));
    const QPointF dir(0.72, 0.72);
    p.drawLine(c + dir * radius * 1.2, c + dir * radius * 2.0);
}

// With width 20 and the plug at y 50, the metal tip spans 40 to 51, the body 50 to 84, and the
// cord starts at 82, its upper end hidden under the body drawn after it.
void ArtShapes::cable(QPainter& p, const QPointF& plug, qreal width, qreal bottom)
{
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb0), width * 0.35, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(plug.x(), plug.y() + width * 1.6), QPointF(plug.x(), bottom));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xdf, 0xe5, 0xea));
    p.drawRoundedRect(QRectF(plug.x() - width / 2, plug.y(), width, width * 1.7), width * 0.2, width * 0.2);
    p.setBrush(QColor(0xb5, 0xc0, 0xc9));
    p.drawRect(QRectF(plug.x() - width * 0.25, plug.y() - width * 0.5, width * 0.5, width * 0.55));
}

// The white ring is centred on the edge of r, so 4 percent of the width falls outside it.
void ArtShapes::glyphBadge(QPainter& p, const QRectF& r, const QString& glyph, const QColor& c)
{
    p.setPen(QPen(Qt::white, r.width() * 0.08));
    p.setBrush(c);
    p.drawEllipse(r);
    GlyphPainter::draw(p, glyph, r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2), Qt::white);
}
