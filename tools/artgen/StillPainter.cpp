/*
 * Paints a still image from a recipe, a word list whose first word picks a function and whose
 * remaining words are that function's arguments. paint() wraps painter, canvas rectangle and
 * arguments in a Canvas and hands it to the function found in the recipe table. The functions
 * build the picture from back to front out of shapes, glyphs and palette colours, so the order of
 * calls decides what covers what. Problems do not stop the painting: they are noted in the Canvas,
 * and paint() returns the note at the end.
 */
#include "StillPainter.h"

#include "ArtEntry.h"
#include "ArtPalette.h"
#include "ArtShapes.h"
#include "GlyphPainter.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// What a recipe sees: the painter, the canvas rectangle and the recipe's arguments.
struct Canvas
{
    // The painter is borrowed, not copied, so whatever a recipe leaves set on it stays set for the
    // steps that follow.
    QPainter& p;
    QRectF r;
    QStringList args;
    // Empty means no problem so far. Each new problem overwrites the one before, so the last one
    // found is reported.
    QString error;

    // A missing argument reads as an empty string, so recipes can ask for any position without
    // checking the count.
    QString arg(int i) const { return i < args.size() ? args.at(i) : QString(); }
    // Returns the invalid colour as it is after noting the error. phoneWith() makes use of this by
    // leaving the badge out for such a colour.
    QColor tone(int i)
    {
        const QColor c = ArtPalette::tone(arg(i));
        if (!c.isValid())
            error = QStringLiteral("unknown tone '%1'").arg(arg(i));
        return c;
    }
    QString state(int i)
    {
        const QString s = arg(i);
        if (!ArtPalette::isState(s))
            error = QStringLiteral("unknown state '%1'").arg(s);
        return s;
    }
    // Turns the false result of the glyph painter into an error, so recipes need not check each
    // call.
    void glyph(const QString& name, const QRectF& box, const QColor& ink)
    {
        if (!GlyphPainter::draw(p, name, box, ink))
            error = QStringLiteral("unknown glyph '%1'").arg(name);
    }
    // The square is centred and measured against the shorter side. On a canvas of 200 x 120 a
    // fraction of 0.5 gives a side of 60 at (70, 30).
    QRectF square(qreal fraction) const
    {
        const qreal side = qMin(r.width(), r.height()) * fraction;
        return QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
};

using Recipe = std::function<void(Canvas&)>;

// f is taken off at each side, so the size shrinks by twice as much: 0.1 turns 100 x 50 into 80 x
// 40. Values of 0.5 and above would leave nothing.
QRectF inset(const QRectF& r, qreal f)
{
    return r.adjusted(r.width() * f, r.height() * f, -r.width() * f, -r.height() * f);
}

// Check-box states: off, on, part, each optionally "_hover"; disabled.
void checkMark(Canvas& c, bool round)
{
    // The state is read from the second argument, since the first one holds the shape. rowcheck
    // has to build its argument list to match.
    const QString st = c.arg(1);
    const bool hover = st.endsWith(QLatin1String("_hover"));
    // "_hover" is six characters long, so "part_hover" becomes "part" and the hover look is kept
    // apart in the flag.
    const QString base = hover ? st.left(st.size() - 6) : st;
    const QRectF box = inset(c.r, round ? 0.06 : 0.04);
    // Half the width makes the rounded rectangle a circle when the canvas is square. Otherwise the
    // corners take 22 percent of the width.
    const qreal radius = round ? box.width() / 2 : box.width() * 0.22;
    QColor blue = hover ? ArtPalette::blue().lighter(112) : ArtPalette::blue();
    if (base == QLatin1String("off") || base == QLatin1String("disabled")) {
        const bool disabled = base == QLatin1String("disabled");
        c.p.setPen(QPen(disabled ? QColor(0xd0, 0xd4, 0xd8) : (hover ? ArtPalette::blue() : QColor(0xa9, 0xb4, 0xbe)),
                        qMax<qreal>(1, box.width() * 0.09)));
        c.p.setBrush(disabled ? QColor(0xee, 0xf0, 0xf2) : (hover ? ArtPalette::pale() : QColor(255, 255, 255, round ? 220 : 255)));
        // The rim straddles its path. For a box 40 wide the pen is 3.6 and sticks out by 1.8, and
        // this second inset of 1.6 takes nearly all of that back.
        c.p.drawRoundedRect(inset(box, 0.04), radius, radius);
        return;
    }
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(blue);
    c.p.drawRoundedRect(box, radius, radius);
    // The blue box is already painted here. Only the mark on it depends on the state, and an
    // unknown state leaves the box without one.
    if (base == QLatin1String("on"))
        c.glyph(QStringLiteral("check"), inset(box, 0.08), Qt::white);
    else if (base == QLatin1String("part"))
        c.glyph(QStringLiteral("minus"), inset(box, 0.02), Qt::white);
    else
        c.error = QStringLiteral("unknown check state '%1'").arg(st);
}

// Arguments are the tone, the state and an optional glyph. "outline" is a style, not a palette
// tone, so it must be sorted out before any colour is looked up.
void button(Canvas& c)
{
    const QString tone = c.arg(0);
    const QString state = c.state(1);
    // Moving in by half a pixel puts a 1-pixel rim on pixel centres, where it comes out sharp
    // instead of spread over two rows.
    const QRectF r = c.r.adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius stops at 6, or at half the height for low buttons: 10 high gives 4.5 after the
    // half-pixel inset.
    const qreal radius = qMin<qreal>(r.height() / 2, 6);
    const bool filled = tone != QLatin1String("outline");
    QColor ink = Qt::white;
    if (filled) {
        const QColor base = tone == QLatin1String("blue") ? ArtPalette::blue() : c.tone(0);
        const QColor col = ArtPalette::forState(base, state);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // A factor of 100 leaves a colour unchanged, so a pressed button is flat, while in other
        // states the top is a little lighter than the bottom.
        g.setColorAt(0, col.lighter(state == QLatin1String("pressed") ? 100 : 110));
        g.setColorAt(1, col);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(g);
        c.p.drawRoundedRect(r, radius, radius);
    } else {
        const bool disabled = state == QLatin1String("disabled");
        const QColor rim = disabled ? QColor(0xc8, 0xcd, 0xd0) : ArtPalette::blue();
        c.p.setPen(QPen(rim, 1));
        c.p.setBrush(state == QLatin1String("normal") || disabled ? QColor(Qt::white) : ArtPalette::pale());
        c.p.drawRoundedRect(r, radius, radius);
        // The glyph takes the rim's colour, because white would vanish on the light face. A
        // disabled button therefore greys out both together.
        ink = rim;
    }
    const QString glyph = c.arg(2);
    // The back arrow keeps to the left edge at 60 percent of the height. Any other glyph is
    // centred at 70 percent, and without a third argument none is drawn.
    if (glyph == QLatin1String("back"))
        c.glyph(QStringLiteral("back"), QRectF(r.left() + 6, r.center().y() - r.height() * 0.3, r.height() * 0.6, r.height() * 0.6), ink);
    else if (!glyph.isEmpty())
        c.glyph(glyph, QRectF(r.center().x() - r.height() * 0.35, r.center().y() - r.height() * 0.35, r.height() * 0.7, r.height() * 0.7), ink);
}

// Green is the fallback for every glyph other than the two tested here, so a new chip glyph turns
// green unless it gets a case of its own.
QColor chipColour(const QString& glyph)
{
    if (glyph == QLatin1String("close"))
        return ArtPalette::red();
    if (glyph == QLatin1String("minus"))
        return ArtPalette::tone(QStringLiteral("amber"));
    return ArtPalette::green();
}

void appTile(Canvas& c)
{
    const QColor col = c.tone(1);
    const QRectF box = inset(c.r, 0.04);
    ArtShapes::tile(c.p, box, col, box.width() * 0.24);
    // A neutral chat bubble behind the initial marks it as an app, not a logo.
    const bool small = c.r.width() < 30;
    // Below 30 pixels in width the bubble is dropped and the initial takes a larger share of the
    // tile, 0.56 instead of 0.46.
    if (!small) {
        // The opacity acts on the glyph as one finished layer. It has to go back to 1 before the
        // initial is drawn, or the letter would be just as faint.
        c.p.setOpacity(0.22);
        c.glyph(QStringLiteral("chat"), inset(box, 0.1), Qt::white);
        c.p.setOpacity(1);
    }
    GlyphPainter::drawText(c.p, c.arg(0), box, Qt::white, small ? 0.56 : 0.46);
}

// The phone-based pictures: a phone with a badge or an object beside it.
void phoneWith(Canvas& c, const QString& glyph, const QColor& badge, const QString& badgeGlyph)
{
    const QRectF r = c.r;
    // Everything here scales with the canvas. At 200 x 200 the phone is 160 high and 83.2 wide,
    // starting at (42.4, 16). It stands 16 left of the centre to make room for the badge.
    const qreal h = r.height() * 0.8;
    const QRectF body(r.center().x() - h * 0.26 - r.width() * 0.08, r.top() + r.height() * 0.08, h * 0.52, h);
    ArtShapes::shadow(c.p, QRectF(body.left() - 8, body.bottom() - 4, body.width() + 16, 10));
    const QRectF screen = ArtShapes::phone(c.p, body, ArtPalette::pale());
    c.glyph(glyph, inset(screen, 0.18), ArtPalette::blue());
    // An invalid colour means a phone without a badge.
    if (badge.isValid()) {
        // At 200 x 200 the badge is 72 across and starts at about (93, 108), so it overlaps the
        // phone's lower right corner and reaches some 4 pixels below it. It is drawn last to lie
        // on top.
        const qreal d = r.width() * 0.36;
        ArtShapes::glyphBadge(c.p, QRectF(body.right() - d * 0.45, body.bottom() - d * 0.95, d, d), badgeGlyph, badge);
    }
}

// The first two scenes use the scalable phone. The others place most parts at fixed pixel
// distances from the edges or the centre, so a different canvas size moves the parts apart or
// together and does not scale them.
void scene(Canvas& c)
{
    const QString what = c.arg(0);
    const QRectF r = c.r;
    QPainter& p = c.p;
    if (what == QLatin1String("locate")) {
        phoneWith(c, QStringLiteral("globe"), ArtPalette::orange(), QStringLiteral("pin"));
    } else if (what == QLatin1String("unlock")) {
        phoneWith(c, QStringLiteral("unlock"), ArtPalette::green(), QStringLiteral("check"));
    } else if (what == QLatin1String("nodata")) {
        // The phone ends 185 pixels below the top, so the canvas must be taller than that to show
        // it whole.
        const QRectF body(r.center().x() - 45, r.top() + 20, 90, 165);
        ArtShapes::shadow(p, QRectF(body.left() - 10, body.bottom() - 6, body.width() + 20, 14));
        const QRectF screen = ArtShapes::phone(p, body, ArtPalette::pale());
        p.setPen(QPen(ArtPalette::sky(), 3, Qt::DashLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inset(screen, 0.2), 6, 6);
        ArtShapes::magnifier(p, QPointF(body.right() - 5, body.center().y() + 10), 26);
    } else if (what == QLatin1String("replug") || what == QLatin1String("usbport") || what == QLatin1String("support")) {
        // Three scenes share this panel and the phone on it. The tests that follow choose what
        // goes on the screen and in front of the phone.
        p.setPen(Qt::NoPen);
        p.setBrush(ArtPalette::pale());
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 14, 14);
        const QRectF body(r.center().x() - 38, r.top() + 30, 76, 140);
        const QRectF screen = ArtShapes::phone(p, body, Qt::white);
        if (what == QLatin1String("replug")) {
            c.glyph(QStringLiteral("usb"), inset(screen, 0.22), ArtPalette::blue());
            ArtShapes::cable(p, QPointF(body.center().x(), body.bottom() + 26), 14, r.bottom() - 10);
            p.setPen(QPen(ArtPalette::blue(), 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // The two arcs are mirror images: 120 to 220 degrees bulges to the left, and -40 to 60
            // degrees bulges to the right, one on either side of the cable.
            p.drawArc(QRectF(body.center().x() - 40, body.bottom() + 4, 30, 40), 120 * 16, 100 * 16);
            p.drawArc(QRectF(body.center().x() + 10, body.bottom() + 4, 30, 40), -40 * 16, 100 * 16);
        } else if (what == QLatin1String("usbport")) {
            c.glyph(QStringLiteral("check"), inset(screen, 0.25), ArtPalette::green());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x9a, 0xa6, 0xb0));
            const QRectF port(r.center().x() - 50, r.bottom() - 70, 100, 44);
            p.drawRoundedRect(port, 8, 8);
            p.setBrush(QColor(0x3c, 0x46, 0x50));
            p.drawRect(QRectF(port.left() + 14, port.top() + 14, 28, 14));
            // The right slot starts 42 in from the edge and is 28 wide, so it keeps the same
            // 14-pixel margin as the left one.
            p.drawRect(QRectF(port.right() - 42, port.top() + 14, 28, 14));
            p.setBrush(ArtPalette::blue());
            p.drawEllipse(QPointF(port.center().x(), port.top() + 21), 4, 4);
        } else {
            c.glyph(QStringLiteral("question"), inset(screen, 0.22), ArtPalette::blue());
            const QRectF bubble(r.center().x() - 10, r.bottom() - 100, 80, 62);
            ArtShapes::tile(p, bubble, ArtPalette::green(), 16);
            c.glyph(QStringLiteral("chat"), inset(bubble, 0.18), Qt::white);
        }
    } else if (what == QLatin1String("compress")) {
        ArtShapes::photo(p, QRectF(r.left() + 40, r.top() + 30, 150, 115));
        // 80 x 61 has almost the same proportions as 150 x 115, so it reads as the same picture
        // made smaller.
        ArtShapes::photo(p, QRectF(r.right() - 120, r.top() + 85, 80, 61));
        c.glyph(QStringLiteral("arrow"), QRectF(r.center().x() + 10, r.top() + 80, 40, 40), ArtPalette::blue());
        p.setPen(Qt::NoPen);
        p.setBrush(ArtPalette::line());
        p.drawRoundedRect(QRectF(r.left() + 40, r.bottom() - 40, r.width() - 80, 8), 4, 4);
        p.setBrush(ArtPalette::green());
        // The fill is 55 percent of the track drawn just before. A canvas 280 wide gives a track
        // of 200 and a fill of 110.
        p.drawRoundedRect(QRectF(r.left() + 40, r.bottom() - 40, (r.width() - 80) * 0.55, 8), 4, 4);
    } else if (what == QLatin1String("export")) {
        const QRectF body(r.left() + 40, r.top() + 25, 70, 130);
        ArtShapes::phone(p, body, ArtPalette::pale());
        ArtShapes::photo(p, QRectF(body.left() + 12, body.top() + 40, 46, 36));
        ArtShapes::folder(p, QRectF(r.right() - 130, r.top() + 60, 95, 75), ArtPalette::tone(QStringLiteral("amber")));
        ArtShapes::photo(p, QRectF(r.center().x() - 10, r.top() + 50, 40, 30));
        c.glyph(QStringLiteral("arrow"), QRectF(r.center().x() - 20, r.top() + 95, 36, 36), ArtPalette::blue());
    } else {
        c.error = QStringLiteral("unknown scene '%1'").arg(what);
    }
}

// A chat bubble of a message kind. Where the row draws texts over the
// bubble (the name of a file, the amount of a transfer, the length of a
// call) the bubble stays plain; the icon keeps to the side the texts leave.
void bubble(Canvas& c)
{
    // Any side other than "out" is laid out as "in". An unknown word is reported but still
    // painted.
    const bool out = c.arg(0) == QLatin1String("out");
    if (!out && c.arg(0) != QLatin1String("in"))
        c.error = QStringLiteral("bubble side must be in or out");
    const QRectF r = c.r;
    const qreal tail = 6;
    // The body gives up 6 pixels on the side of the tail. The other edges move in by half a pixel
    // to keep the thin rim sharp.
    const QRectF body = out ? r.adjusted(0.5, 0.5, -tail, -0.5) : r.adjusted(tail, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, 8, 8);
    // The tail points 18 pixels below the top, or at the middle when the bubble is lower than 36
    // pixels.
    const qreal ty = r.top() + qMin<qreal>(18, r.height() / 2);
    if (out)
        path.addPolygon(QPolygonF({QPointF(body.right() - 1, ty - 5), QPointF(r.right(), ty), QPointF(body.right() - 1, ty + 5)}));
    else
        path.addPolygon(QPolygonF({QPointF(body.left() + 1, ty - 5), QPointF(r.left(), ty), QPointF(body.left() + 1, ty + 5)}));
    // Tail and body overlap by a pixel. Merging them avoids a hole under the odd-even rule and a
    // rim line running across the base of the tail.
    path = path.simplified();
    const QString content = c.arg(1);
    const bool transfer = content == QLatin1String("transfer");
    const bool gift = content == QLatin1String("gift");
    const bool card = transfer || gift;
    const bool map = content == QLatin1String("pin");
    // Three characters without lower-case letters count as a file type: "PDF" does, "pin" does
    // not. A four-letter type would fall through to the glyph lookup further down.
    const bool document = content.size() == 3 && content == content.toUpper();
    // Files and places are white on both sides: their names are dark.
    const bool dark = out && !document && !map;
    // The tests run from special to general, so a gift or a transfer keeps its own colour on both
    // sides.
    const QColor fill = gift ? ArtPalette::red() : transfer ? ArtPalette::orange() : (dark ? ArtPalette::blue() : QColor(Qt::white));
    const QColor ink = card || dark ? QColor(Qt::white) : ArtPalette::blue();
    // White bubbles get a thin grey rim to stand out from a light background. Coloured ones need
    // none.
    c.p.setPen(dark || card ? Qt::NoPen : QPen(QColor(0xd5, 0xdf, 0xe8), 1));
    c.p.setBrush(fill);
    c.p.drawPath(path);

    // Cards: a coloured face over a pale foot band that holds the caption.
    QRectF face = body;
    if (card || map || content == QLatin1String("person")) {
        // The foot takes 27 percent of the height but at least 12 pixels: 16.2 for a body 60 high,
        // 12 for one 40 high. The icon is centred in the face above it later.
        const qreal foot = qMax<qreal>(12, body.height() * 0.27);
        face.setBottom(body.bottom() - foot);
        c.p.save();
        // The foot and the map are plain rectangles and straight lines. The clip trims them to the
        // rounded corners and the tail.
        c.p.setClipPath(path);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(card ? QColor(Qt::white) : QColor(0xf4, 0xf6, 0xf8));
        c.p.drawRect(QRectF(r.left(), face.bottom(), r.width(), r.bottom() - face.bottom()));
        c.p.setPen(QPen(QColor(0xe0, 0xe4, 0xe8), 1));
        c.p.drawLine(QPointF(body.left(), face.bottom()), QPointF(body.right(), face.bottom()));
        if (map) {
            // A map: pale ground, roads, the pin in the middle.
            c.p.setPen(Qt::NoPen);
            c.p.setBrush(QColor(0xe6, 0xf0, 0xe4));
            // The ground covers the face alone, so the foot band painted before it stays visible.
            c.p.drawRect(QRectF(body.left(), body.top(), body.width(), face.height()));
            c.p.setPen(QPen(Qt::white, qMax<qreal>(2, face.height() * 0.12)));
            c.p.drawLine(QPointF(body.left(), face.center().y() + 6), QPointF(body.right(), face.center().y() + 6));
            c.p.drawLine(QPointF(body.left() + body.width() * 0.3, body.top()),
                         QPointF(body.left() + body.width() * 0.42, face.bottom()));
            c.p.setPen(QPen(QColor(0xd3, 0xe2, 0xf2), qMax<qreal>(2, face.height() * 0.2)));
            c.p.drawLine(QPointF(body.left() + body.width() * 0.62, body.top()),
                         QPointF(body.left() + body.width() * 0.78, face.bottom()));
        }
        // Drops the clip along with the pen and brush before the icon is placed.
        c.p.restore();
    }

    // The icon leaves 6 pixels above and below and stops growing at 30. A face 40 high gives 28.
    const qreal icon = qMin<qreal>(face.height() - 12, 30);
    // Files: the name runs from the left, the icon sits right. Calls and
    // voice: the icon at the bubble's outer side, the length beside it.
    bool right = document || (out && (content == QLatin1String("handset") || content == QLatin1String("video")
                                      || content == QLatin1String("voice")));
    // The icon sits 10 pixels from the chosen side, centred on the face and not on the whole body,
    // so it keeps clear of the foot.
    QRectF iconBox(right ? face.right() - 10 - icon : face.left() + 10, face.center().y() - icon / 2, icon, icon);
    // A pin belongs in the middle of the map, so the side chosen above is overridden, and it is
    // raised by 2 pixels.
    if (map)
        iconBox.moveCenter(face.center() - QPointF(0, 2));
    if (document) {
        ArtShapes::tile(c.p, iconBox, ArtPalette::blue(), 4);
        GlyphPainter::drawText(c.p, content, iconBox, QColor(Qt::white), 0.62);
    } else if (gift) {
        // A red packet: a gold seal on the flap.
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(QColor(0xf6, 0xc3, 0x4a));
        // The gift's seal must be handled before the general glyph case, which would paint the
        // symbol straight onto the red face.
        c.p.drawEllipse(iconBox);
        c.glyph(content, inset(iconBox, 0.2), ArtPalette::red());
    } else if (map) {
        c.glyph(content, iconBox, ArtPalette::red());
    } else if (GlyphPainter::has(content)) {
        // Testing the name first gives an error that speaks of bubble content, where the canvas
        // helper would report an unknown glyph.
        c.glyph(content, iconBox, ink);
    } else {
        c.error = QStringLiteral("unknown bubble content '%1'").arg(content);
    }
}

void thumb(Canvas& c)
{
    const QString what = c.arg(0);
    // The corner radius follows the shorter side, so wide and tall thumbnails get the same
    // rounding.
    ArtShapes::tile(c.p, c.r, QColor(0xee, 0xf3, 0xf8), qMin(c.r.width(), c.r.height()) * 0.08);
    const QRectF box = c.square(0.5);
    if (what == QLatin1String("broken")) {
        c.glyph(QStringLiteral("photo"), box, QColor(0xb5, 0xc0, 0xc9));
        c.p.setPen(QPen(Qt::white, box.width() * 0.08));
        // A white zigzag over the grey photo symbol splits it in two. It is drawn after the glyph
        // and relies on showing up against that grey.
        c.p.drawPolyline(QPolygonF({QPointF(box.center().x() + 4, box.top()), QPointF(box.center().x() - 4, box.center().y()),
                                    QPointF(box.center().x() + 4, box.center().y() + 6), QPointF(box.center().x() - 2, box.bottom())}));
    } else {
        c.glyph(what, box, QColor(0xa9, 0xb9, 0xc8));
    }
}

// Each function reads its arguments by position, without the recipe's own name, so argument 0 is
// the second word of the recipe. The table is built on first use and shared by lookup and listing.
const QHash<QString, Recipe>& recipeTable()
{
    static const QHash<QString, Recipe> t = {
        {"fill", [](Canvas& c) {
             const QString what = c.arg(0);
             if (what == QLatin1String("title") || what == QLatin1String("titlewhite")) {
                 QLinearGradient g(c.r.topLeft(), c.r.bottomLeft());
                 g.setColorAt(0, Qt::white);
                 g.setColorAt(1, what == QLatin1String("title") ? ArtPalette::pale() : QColor(0xfb, 0xfd, 0xff));
                 c.p.fillRect(c.r, g);
                 // The separator is painted over the last pixel row of the gradient, inside the
                 // canvas, so it does not add to the height.
                 c.p.fillRect(QRectF(c.r.left(), c.r.bottom() - 1, c.r.width(), 1), ArtPalette::line());
             } else if (what == QLatin1String("item")) {
                 c.p.fillRect(c.r, ArtPalette::pale());
                 c.p.fillRect(QRectF(c.r.left(), c.r.top(), 3, c.r.height()), ArtPalette::blue());
             } else {
                 c.error = QStringLiteral("unknown fill '%1'").arg(what);
             }
         }},
        {"logo", [](Canvas& c) {
             const QRectF box = inset(c.r, 0.04);
             QLinearGradient g(box.topLeft(), box.bottomRight());
             g.setColorAt(0, ArtPalette::blueLight());
             g.setColorAt(1, ArtPalette::blue());
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(g);
             c.p.drawRoundedRect(box, box.width() * 0.24, box.width() * 0.24);
             c.glyph(QStringLiteral("shield"), inset(box, 0.16), Qt::white);
         }},
        {"chip", [](Canvas& c) {
             const QString glyph = c.arg(0);
             const QString state = c.state(1);
             const QColor col = ArtPalette::forState(chipColour(glyph), state);
             ArtShapes::disc(c.p, inset(c.r, 0.04), col);
             // The symbol appears only under the pointer or when pressed. In other states the chip
             // is a plain coloured disc.
             if (state == QLatin1String("hover") || state == QLatin1String("pressed"))
                 c.glyph(glyph, inset(c.r, 0.18), QColor(0, 0, 0, 120));
         }},
        {"tool", [](Canvas& c) {
             const QString state = c.state(1);
             // A tool at rest has no background. Hover gets the pale disc, and every remaining
             // state gets the sky-coloured one.
             if (state != QLatin1String("normal")) {
                 c.p.setPen(Qt::NoPen);
                 c.p.setBrush(state == QLatin1String("hover") ? ArtPalette::pale() : ArtPalette::sky());
                 c.p.drawEllipse(c.r);
             }
             c.glyph(c.arg(0), inset(c.r, 0.2), state == QLatin1String("normal") ? ArtPalette::slate() : ArtPalette::blue());
         }},
        {"tab", [](Canvas& c) {
             const bool selected = c.arg(1) == QLatin1String("selected");
             if (!selected && c.arg(1) != QLatin1String("normal"))
                 c.error = QStringLiteral("tab state must be normal or selected");
             if (selected) {
                 c.p.fillRect(c.r, Qt::white);
                 c.p.fillRect(QRectF(c.r.left(), c.r.top(), 4, c.r.height()), ArtPalette::blue());
             }
             // The icon has a fixed size of 42 and starts 12 pixels from the top, so a taller tab
             // gains its space below the icon.
             const QRectF icon(c.r.center().x() - 21, 12, 42, 42);
             if (selected)
                 ArtShapes::disc(c.p, icon.adjusted(-3, -3, 3, 3), ArtPalette::pale());
             c.glyph(c.arg(0), inset(icon, 0.12), selected ? ArtPalette::blue() : QColor(0x8a, 0x96, 0xa0));
         }},
        {"badge", [](Canvas& c) {
             const QColor col = c.tone(1);
             ArtShapes::disc(c.p, inset(c.r, 0.03), col);
             c.glyph(c.arg(0), inset(c.r, 0.2), Qt::white);
         }},
        {"glyph", [](Canvas& c) {
             const QColor col = c.tone(1);
             const QString g = c.arg(0);
             if (g.startsWith(QLatin1String("chevron"))) {
                 c.p.save();
                 c.p.translate(c.r.topLeft());
                 // The glyph painter fits into a square, which would leave a flat canvas mostly
                 // empty. Scaling each axis separately stretches a chevron to the canvas: at 12 x
                 // 6 the triangle runs from 1 to 11 across and from 1.5 to 4.5 down.
                 c.p.scale(c.r.width() / 24.0, c.r.height() / 24.0);
                 c.glyph(g, QRectF(0, 0, 24, 24), col);
                 c.p.restore();
             } else {
                 c.glyph(g, c.r, col);
             }
         }},
        {"btn", [](Canvas& c) { button(c); }},
        {"round", [](Canvas& c) {
             const QString state = c.state(1);
             // At rest the disc is white with a blue symbol. Any other state swaps the two.
             const bool filled = state != QLatin1String("normal");
             c.p.setPen(QPen(ArtPalette::blue(), 1.5));
             c.p.setBrush(filled ? ArtPalette::forState(ArtPalette::blue(), state) : QColor(Qt::white));
             c.p.drawEllipse(inset(c.r, 0.06));
             c.glyph(c.arg(0), inset(c.r, 0.25), filled ? QColor(Qt::white) : ArtPalette::blue());
         }},
        {"share", [](Canvas& c) {
             const QString state = c.state(1);
             const QColor col = state == QLatin1String("normal") ? QColor(0xb5, 0xc0, 0xc9) : ArtPalette::blue();
             ArtShapes::disc(c.p, inset(c.r, 0.04), col);
             // The first argument is lettering here, not a glyph name, so it is not checked
             // against the glyph table.
             GlyphPainter::drawText(c.p, c.arg(0), c.r, Qt::white, 0.42);
         }},
        {"circle", [](Canvas& c) {
             const QString state = c.state(1);
             const QColor col = ArtPalette::forState(ArtPalette::blue(), state);
             ArtShapes::disc(c.p, inset(c.r, 0.03), col);
             c.glyph(c.arg(0), inset(c.r, 0.24), Qt::white);
         }},
        {"check", [](Canvas& c) {
             const QString shape = c.arg(0);
             if (shape != QLatin1String("square") && shape != QLatin1String("round"))
                 c.error = QStringLiteral("check shape must be square or round");
             checkMark(c, shape == QLatin1String("round"));
         }},
        {"radio", [](Canvas& c) {
             const QString st = c.arg(0);
             // The state is matched by its start and end, so "on_hover" sets both flags. Whatever
             // does not begin with "on" is drawn as unselected.
             const bool on = st.startsWith(QLatin1String("on"));
             const bool hover = st.endsWith(QLatin1String("_hover"));
             const QRectF box = inset(c.r, 0.06);
             c.p.setPen(QPen(on || hover ? ArtPalette::blue() : QColor(0xa9, 0xb4, 0xbe), qMax<qreal>(1, box.width() * 0.09)));
             c.p.setBrush(hover && !on ? ArtPalette::pale() : QColor(Qt::white));
             c.p.drawEllipse(box);
             if (on) {
                 c.p.setPen(Qt::NoPen);
                 c.p.setBrush(hover ? ArtPalette::blue().lighter(112) : ArtPalette::blue());
                 // The dot shrinks by 27 percent at each side, which leaves 46 percent of the
                 // ring's width.
                 c.p.drawEllipse(inset(box, 0.27));
             }
         }},
        {"rowcheck", [](Canvas& c) {
             const QString st = c.arg(1);
             const bool disabled = st == QLatin1String("disabled");
             const QRectF icon(c.r.right() - 32, c.r.center().y() - 15, 30, 30);
             ArtShapes::tile(c.p, icon, disabled ? ArtPalette::tone(QStringLiteral("grey")) : ArtPalette::blue(), 7);
             c.glyph(c.arg(0), inset(icon, 0.2), Qt::white);
             // A second canvas on the same painter limits the check box to 14 x 14 at the left.
             // The empty first argument is a filler that puts the state where checkMark() looks
             // for it.
             Canvas box{c.p, QRectF(c.r.left() + 1, c.r.center().y() - 7, 14, 14), {QString(), st}, QString()};
             checkMark(box, false);
             // The inner canvas collects its own error, which would be lost unless copied. An
             // earlier error about the glyph survives when the box had none.
             if (!box.error.isEmpty())
                 c.error = box.error;
         }},
        {"tile", [](Canvas& c) {
             const QColor col = c.tone(1);
             const QRectF box = inset(c.r, 0.04);
             ArtShapes::tile(c.p, box, col, box.width() * 0.24);
             c.glyph(c.arg(0), inset(box, 0.2), Qt::white);
         }},
        {"app", [](Canvas& c) { appTile(c); }},
        {"feature", [](Canvas& c) {
             ArtShapes::disc(c.p, inset(c.r, 0.02), ArtPalette::pale());
             const QRectF body(c.r.center().x() - 22, c.r.top() + 18, 44, 76);
             const QRectF screen = ArtShapes::phone(c.p, body, Qt::white);
             c.glyph(c.arg(0), inset(screen, 0.12), ArtPalette::blue());
         }},
        {"result", [](Canvas& c) {
             const QColor col = c.tone(1);
             // The badge symbol follows from the colour: blue gives a check, any other tone a
             // cross.
             phoneWith(c, c.arg(0), col, col == ArtPalette::blue() ? QStringLiteral("check") : QStringLiteral("cross"));
         }},
        {"scene", [](Canvas& c) { scene(c); }},
        {"phone", [](Canvas& c) {
             if (c.arg(0) == QLatin1String("mini")) {
                 ArtShapes::phone(c.p, inset(c.r, 0.04), ArtPalette::sky());
             } else if (c.arg(0) == QLatin1String("card")) {
                 const QRectF body = c.r.adjusted(6, 4, -6, -4);
                 c.p.setPen(QPen(QColor(0xc9, 0xd6, 0xe3), 3));
                 c.p.setBrush(Qt::white);
                 c.p.drawRoundedRect(body, 26, 26);
                 c.p.setPen(Qt::NoPen);
                 c.p.setBrush(ArtPalette::pale());
                 c.p.drawRoundedRect(QRectF(body.center().x() - 22, body.top() + 14, 44, 6), 3, 3);
                 c.p.drawEllipse(QPointF(body.center().x(), body.bottom() - 22), 11, 11);
             } else {
                 c.error = QStringLiteral("phone must be mini or card");
             }
         }},
        {"pill", [](Canvas& c) {
             const QColor col = c.tone(0);
             // A radius of half the height turns the ends into half circles.
             ArtShapes::tile(c.p, c.r.adjusted(0.5, 0.5, -0.5, -0.5), col, c.r.height() / 2);
         }},
        {"avatar", [](Canvas& c) {
             ArtShapes::disc(c.p, c.r, ArtPalette::sky());
             c.p.save();
             QPainterPath clip;
             clip.addEllipse(c.r);
             // The clip holds the figure inside the disc. It also works for glyphs, because their
             // layer is composed through the caller's painter.
             c.p.setClipPath(clip);
             // On a canvas of 100 x 100 this box is 70 x 90. The glyph fits the shorter side, so
             // it covers x = 15 to 85 and y = 30 to 100, which sets the figure low in the disc.
             c.glyph(QStringLiteral("person"), c.r.adjusted(c.r.width() * 0.15, c.r.height() * 0.2, -c.r.width() * 0.15, c.r.height() * 0.1), Qt::white);
             c.p.restore();
         }},
        {"thumb", [](Canvas& c) { thumb(c); }},
        {"file", [](Canvas& c) {
             const QColor col = c.tone(1);
             // The lower quarter stays clear: the attachment grid writes the
             // file name there.
             const QRectF page(c.r.center().x() - c.r.width() * 0.25, c.r.top() + c.r.height() * 0.04, c.r.width() * 0.5, c.r.height() * 0.66);
             ArtShapes::document(c.p, page, col);
             // The label starts 6 pixels left of the page so that it looks stuck on. On a canvas
             // of 100 x 100 the page covers (25, 4) to (75, 70), and the label starts at (19, 37).
             const QRectF label(page.left() - 6, page.top() + page.height() * 0.5, page.width() * 0.8, page.height() * 0.34);
             ArtShapes::tile(c.p, label, col, 4);
             GlyphPainter::drawText(c.p, c.arg(0), label, Qt::white, 0.66);
         }},
        {"videobadge", [](Canvas& c) {
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0, 0, 0, 140));
             c.p.drawRoundedRect(c.r, c.r.height() / 2, c.r.height() / 2);
             // The margins are fixed, so the symbol's size comes from the badge height less 3
             // pixels as long as the badge is wider than it is high.
             c.glyph(QStringLiteral("video"), c.r.adjusted(2, 1.5, -2, -1.5), Qt::white);
         }},
        {"play", [](Canvas& c) {
             c.p.setPen(QPen(Qt::white, c.r.width() * 0.05));
             c.p.setBrush(QColor(0, 0, 0, 110));
             c.p.drawEllipse(inset(c.r, 0.04));
             c.glyph(QStringLiteral("play"), inset(c.r, 0.22), Qt::white);
         }},
        {"bubble", [](Canvas& c) { bubble(c); }},
        {"bar", [](Canvas& c) {
             const bool fill = c.arg(0) == QLatin1String("fill");
             if (!fill && c.arg(0) != QLatin1String("track"))
                 c.error = QStringLiteral("bar must be track or fill");
             QLinearGradient g(c.r.topLeft(), c.r.topRight());
             // A track uses the same colour at both ends and so comes out flat. Only the fill
             // shows a gradient from left to right.
             g.setColorAt(0, fill ? ArtPalette::blueLight() : ArtPalette::line());
             g.setColorAt(1, fill ? ArtPalette::blue() : ArtPalette::line());
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(g);
             c.p.drawRoundedRect(c.r, c.r.height() / 2, c.r.height() / 2);
         }},
    };
    return t;
}

} // namespace

// Sorted for the same reason as the glyph names: the hash has no dependable order of its own.
const QStringList& StillPainter::recipes()
{
    static const QStringList list = [] {
        QStringList l = recipeTable().keys();
        l.sort();
        return l;
    }();
    return list;
}

// Returns an empty string on success. With any other result the image may be partly painted, so
// the caller must judge by the text and not by the pixels. The painter's pen and brush may be left
// changed, and its render hints are the caller's to set.
QString StillPainter::paint(QPainter& p, const ArtEntry& entry)
{
    // value(0) yields an empty string for an empty recipe, where direct indexing would be out of
    // range.
    const auto it = recipeTable().constFind(entry.recipe.value(0));
    if (it == recipeTable().constEnd())
        return QStringLiteral("unknown recipe '%1'").arg(entry.recipe.value(0));
    // The canvas starts at (0, 0), so the caller has to position the painter if the picture
    // belongs elsewhere. mid(1) takes off the recipe name.
    Canvas canvas{p, QRectF(QPointF(0, 0), QSizeF(entry.size)), entry.recipe.mid(1), QString()};
    (*it)(canvas);
    return canvas.error;
}
