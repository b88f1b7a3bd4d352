/*
 * Paints single frames of named animations with QPainter, picking the drawing function by the
 * recipe's name from a static table. The timing check parses the recipe into frame count, delay
 * and loop flag; painting a frame runs the same check first, turns the frame number into a phase t
 * and calls the function found. The drawing functions here keep no state from frame to frame:
 * positions, sizes and colours follow from t and the target rectangle, so frames may be requested
 * in any order. They can leave pen and brush changed, so a caller must not count on getting its
 * own back.
 */
#include "AnimationPainter.h"

#include "ArtEntry.h"
#include "ArtPalette.h"
#include "ArtShapes.h"
#include "GlyphPainter.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

// t runs from 0 (first frame) towards 1 (one full cycle).
using Anim = std::function<void(QPainter&, const QRectF&, qreal t)>;

// Rises from 0 to 1 and falls back within one cycle: 0 at t = 0, 0.5 at 0.25, 1 at 0.5 and 0 again
// at 1. It starts and ends at the same value with zero slope, so motion driven by it loops without
// a jump.
qreal wave(qreal t)
{
    return 0.5 - 0.5 * qCos(t * 2 * M_PI);
}

// The stripes move right by exactly one period per cycle, so the picture at t = 1 equals the one
// at t = 0 and the loop shows no seam.
void stripes(QPainter& p, const QRectF& r, qreal t)
{
    const qreal radius = r.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(ArtPalette::line());
    p.drawRoundedRect(r, radius, radius);
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    // The gradient and the slanted polygons reach past the round ends, so they are clipped to the
    // capsule. The restore below takes the clip off again for whatever is drawn next.
    p.save();
    p.setClipPath(clip);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, ArtPalette::blueLight());
    g.setColorAt(1, ArtPalette::blue());
    p.fillRect(r, g);
    const qreal period = 24;
    p.setBrush(QColor(255, 255, 255, 70));
    // Starting two periods to the left keeps the left end striped in spite of the slant. With a
    // height of 24 the slant is 36, and the stripe before the first would have its top right
    // corner at -48 + 12 + 36 = 0 when t reaches 1, just out of sight. This start therefore serves
    // bars up to 24 high.
    for (qreal x = r.left() - period * 2 + t * period; x < r.right() + period; x += period) {
        p.drawPolygon(QPolygonF({QPointF(x, r.bottom()), QPointF(x + period / 2, r.bottom()),
                                 QPointF(x + period / 2 + r.height() * 1.5, r.top()), QPointF(x + r.height() * 1.5, r.top())}));
    }
    p.restore();
}

// Places a phone body centred horizontally in r, with height and top edge given as shares of r's
// height. In a 200 x 200 rectangle with shares 0.96 and 0.02 it is 192 high, about 100 wide and
// starts 4 below the top.
QRectF phoneIn(const QRectF& r, qreal heightShare, qreal topShare)
{
    const qreal h = r.height() * heightShare;
    // The width follows the height, but a narrow r caps it at 90 %. The height stays as it is
    // then, so the phone gets slimmer instead of smaller.
    const qreal w = qMin(h * 0.52, r.width() * 0.9);
    return QRectF(r.center().x() - w / 2, r.top() + r.height() * topShare, w, h);
}

// Fills a phone screen with rows of an icon and two text bars, leaving out those that lie wholly
// above erasedTo. Passing 0 keeps the full list for a screen that starts at or below 0.
void dataRows(QPainter& p, const QRectF& screen, qreal erasedTo)
{
    const int rows = 9;
    // Dividing by one more than the row count leaves half a row free above the first row and below
    // the last.
    const qreal rh = screen.height() / (rows + 1);
    // Indexed by row, so this list needs at least as many names as there are rows.
    static const char* const glyphs[] = {"chat", "photo", "person", "note", "calendar", "handset", "mic", "globe", "bookmark"};
    for (int i = 0; i < rows; ++i) {
        const qreal y = screen.top() + rh * (i + 0.5);
        // A row goes only when the line has passed its whole height. On a screen from 0 to 100,
        // row 0 spans 5 to 15 and stays until erasedTo exceeds 15.
        if (y + rh < erasedTo)
            continue;
        const QRectF icon(screen.left() + screen.width() * 0.1, y, rh * 0.7, rh * 0.7);
        ArtShapes::tile(p, icon, ArtPalette::sky(), rh * 0.15);
        GlyphPainter::draw(p, QString::fromLatin1(glyphs[i]), icon.adjusted(rh * 0.1, rh * 0.1, -rh * 0.1, -rh * 0.1), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc9, 0xd6, 0xe3));
        p.drawRoundedRect(QRectF(icon.right() + rh * 0.3, y + rh * 0.15, screen.width() * 0.5, rh * 0.18), 2, 2);
        p.drawRoundedRect(QRectF(icon.right() + rh * 0.3, y + rh * 0.45, screen.width() * 0.32, rh * 0.14), 2, 2);
    }
}

// Moves an erasing line from the top to the bottom of the screen. The rows come first, so that the
// blue trail, the line and the eraser lie over them.
void wipe(QPainter& p, const QRectF& r, qreal t)
{
    const QRectF body = phoneIn(r, 0.96, 0.02);
    const QRectF screen = ArtShapes::phone(p, body, Qt::white);
    const qreal y = screen.top() + screen.height() * t;
    dataRows(p, screen, y);
    QLinearGradient g(QPointF(0, y - 30), QPointF(0, y));
    g.setColorAt(0, QColor(0x29, 0x90, 0xff, 0));
    g.setColorAt(1, QColor(0x29, 0x90, 0xff, 120));
    p.fillRect(QRectF(screen.left(), qMax(screen.top(), y - 30), screen.width(), qMin<qreal>(30, y - screen.top())), g);
    p.fillRect(QRectF(screen.left(), y - 1.5, screen.width(), 3), ArtPalette::blue());
    GlyphPainter::draw(p, QStringLiteral("eraser"), QRectF(screen.right() - 34, y - 34, 30, 30), ArtPalette::blue());
}

void fillUp(QPainter& p, const QRectF& r, qreal t)
{
    const QRectF body = phoneIn(r, 0.96, 0.02);
    const QRectF screen = ArtShapes::phone(p, body, Qt::white);
    // The level climbs from 8 % to 92 % of the screen height, so some water shows at the start and
    // some space is left at the end. At t = 0.5 it stands at 50 %.
    const qreal level = screen.bottom() - screen.height() * (0.08 + 0.84 * t);
    QPainterPath water;
    water.moveTo(screen.left(), screen.bottom());
    // The surface is one sine wave across the screen, sampled every 2 units. The phase t * 2 makes
    // it travel two whole wavelengths per cycle, so the wave shape matches again at the loop point
    // even though the level drops back.
    for (qreal x = 0; x <= screen.width(); x += 2)
        water.lineTo(screen.left() + x, level + 4 * qSin((x / screen.width() + t * 2) * 2 * M_PI));
    water.lineTo(screen.right(), screen.bottom());
    water.closeSubpath();
    QLinearGradient g(QPointF(0, level), QPointF(0, screen.bottom()));
    g.setColorAt(0, ArtPalette::blueLight());
    g.setColorAt(1, ArtPalette::blue());
    p.save();
    // The path follows the straight screen edges and the wave can swing 4 units over the level, so
    // the clip keeps the water inside the screen.
    p.setClipRect(screen);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(water);
    p.restore();
}

void radar(QPainter& p, const QRectF& r, qreal t)
{
    const QPointF c = r.center();
    const qreal radius = qMin(r.width(), r.height()) * 0.46;
    p.setPen(Qt::NoPen);
    p.setBrush(ArtPalette::pale());
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(ArtPalette::sky(), qMax<qreal>(1, radius * 0.02)));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i)
        p.drawEllipse(c, radius * i / 3, radius * i / 3);
    // Qt counts conical angles counterclockwise, so the negative angle turns the beam clockwise.
    // The colour is strongest at the leading edge and fades over the next quarter turn, which lies
    // behind the moving edge as its tail.
    QConicalGradient sweep(c, -t * 360);
    sweep.setColorAt(0, QColor(0x29, 0x90, 0xff, 150));
    sweep.setColorAt(0.25, QColor(0x29, 0x90, 0xff, 0));
    sweep.setColorAt(1, QColor(0x29, 0x90, 0xff, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sweep);
    p.drawEllipse(c, radius, radius);
    // A phone is drawn only when the radius exceeds 60, which takes a shorter side of more than
    // about 130; smaller pictures get a plain dot in the centre.
    if (radius > 60) {
        const QRectF body(c.x() - radius * 0.28, c.y() - radius * 0.5, radius * 0.56, radius * 1.0);
        ArtShapes::phone(p, body, Qt::white);
    } else {
        p.setBrush(ArtPalette::blue());
        p.drawEllipse(c, radius * 0.12, radius * 0.12);
    }
}

void plug(QPainter& p, const QRectF& r, qreal t)
{
    const QRectF body = phoneIn(r, 0.55, 0.04);
    const QRectF screen = ArtShapes::phone(p, body, ArtPalette::pale());
    GlyphPainter::draw(p, QStringLiteral("usb"), screen.adjusted(screen.width() * 0.25, screen.height() * 0.3, -screen.width() * 0.25, -screen.height() * 0.3), ArtPalette::sky());
    // The cable starts 20 below the phone, drops to 80 at mid-cycle and comes back, so the
    // approach and the retreat join into one loop.
    const qreal gap = 20 + 60 * wave(t);
    ArtShapes::cable(p, QPointF(body.center().x(), body.bottom() + gap), body.width() * 0.2, r.bottom());
    p.setPen(QPen(ArtPalette::blue(), 2, Qt::SolidLine, Qt::RoundCap));
    // The upward arrow sits halfway in the gap and therefore moves at half the cable's speed.
    const qreal y = body.bottom() + gap / 2;
    p.drawLine(QPointF(body.center().x(), y - 6), QPointF(body.center().x(), y + 4));
    p.drawPolyline(QPolygonF({QPointF(body.center().x() - 5, y - 1), QPointF(body.center().x(), y - 6), QPointF(body.center().x() + 5, y - 1)}));
}

// Shows the cable plugged in: a glow pulses on the screen while four dots run up the cable towards
// the phone.
void link(QPainter& p, const QRectF& r, qreal t)
{
    const QRectF body = phoneIn(r, 0.55, 0.04);
    const QRectF screen = ArtShapes::phone(p, body, ArtPalette::pale());
    const qreal pulse = wave(t);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x29, 0x90, 0xff, int(60 + 80 * pulse)));
    p.drawEllipse(screen.center(), screen.width() * (0.22 + 0.08 * pulse), screen.width() * (0.22 + 0.08 * pulse));
    GlyphPainter::draw(p, QStringLiteral("usb"), screen.adjusted(screen.width() * 0.3, screen.height() * 0.35, -screen.width() * 0.3, -screen.height() * 0.35), Qt::white);
    const qreal plugY = body.bottom() + 2;
    ArtShapes::cable(p, QPointF(body.center().x(), plugY), body.width() * 0.2, r.bottom());
    // The dots' track begins a little below the plug point, so they do not run over the upper end
    // of the cable.
    const qreal top = plugY + body.width() * 0.4;
    const qreal span = r.bottom() - top;
    p.setPen(Qt::NoPen);
    p.setBrush(ArtPalette::blue());
    for (int i = 0; i < 4; ++i) {
        // Subtracting t makes f shrink, which moves a dot upwards; at 0 it wraps to the bottom.
        // Adding 1 keeps the argument of fmod positive for t below 1. At t = 0.25 the four values
        // are 0.75, 0, 0.25 and 0.5, the same set as at t = 0, so the loop is seamless.
        const qreal f = std::fmod(1.0 - t + i / 4.0, 1.0);
        p.drawEllipse(QPointF(body.center().x(), top + span * f), 3.5, 3.5);
    }
}

void success(QPainter& p, const QRectF& r, qreal t)
{
    // The disc grows from 60 % to full size and gets there at t = 1 / 2.2, about 0.45. The tick
    // starts at 0.35, so the two movements overlap slightly.
    const qreal grow = qMin<qreal>(1, t * 2.2);
    const qreal radius = qMin(r.width(), r.height()) * 0.4 * (0.6 + 0.4 * grow);
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(85, 179, 104, 40));
    p.drawEllipse(c, radius * 1.18, radius * 1.18);
    ArtShapes::disc(p, QRectF(c.x() - radius, c.y() - radius, radius * 2, radius * 2), ArtPalette::green());
    // Progress of the tick, 0 until t = 0.35 and 1 from t = 0.95 on. The bound holds it at 1, so
    // the final frame shows the complete tick.
    const qreal draw = qBound<qreal>(0, (t - 0.35) / 0.6, 1);
    if (draw > 0) {
        const QPointF a(c.x() - radius * 0.45, c.y() + radius * 0.02);
        const QPointF b(c.x() - radius * 0.1, c.y() + radius * 0.36);
        const QPointF e(c.x() + radius * 0.5, c.y() - radius * 0.34);
        QPainterPath path(a);
        // The short stroke makes up about 35 % of the tick's length, so giving it that share of
        // the progress keeps the pen speed even. At t = 0.65 the progress is 0.5: the short stroke
        // is done and the long one is (0.5 - 0.35) / 0.65, about 23 %, drawn.
        const qreal first = 0.35;
        if (draw < first) {
            path.lineTo(a + (b - a) * (draw / first));
        } else {
            path.lineTo(b);
            path.lineTo(b + (e - b) * ((draw - first) / (1 - first)));
        }
        p.setPen(QPen(Qt::white, radius * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

using ItemDraw = std::function<void(QPainter&, const QRectF&, int)>;

// Lays out a grid of three columns and two rows, lets the callback draw each item and passes a
// magnifier over them. The callback gets the cell's rectangle and an index from 0 to 5, counted
// row by row, so tables indexed by it need six entries.
void scanOver(QPainter& p, const QRectF& r, qreal t, const ItemDraw& item)
{
    const qreal cell = qMin(r.width() / 4.2, r.height() / 2.8);
    const QPointF origin(r.center().x() - cell * 1.5, r.center().y() - cell);
    ArtShapes::shadow(p, QRectF(r.center().x() - cell * 2, origin.y() + cell * 2 - 4, cell * 4, 16));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            item(p, QRectF(origin.x() + col * cell + cell * 0.1, origin.y() + row * cell + cell * 0.1, cell * 0.8, cell * 0.8), row * 3 + col);
    // The vertical part runs at twice the horizontal frequency, so the lens follows a figure eight
    // and is back at its starting point after one cycle.
    const QPointF lens(r.center().x() + cell * 1.1 * qCos(t * 2 * M_PI), r.center().y() + cell * 0.45 * qSin(t * 4 * M_PI) - cell * 0.1);
    ArtShapes::magnifier(p, lens, cell * 0.42);
}

// Carries a photo or a document from the phone to the folder. The item is drawn last and so passes
// in front of both.
void moveBetween(QPainter& p, const QRectF& r, qreal t, bool photo)
{
    const QRectF body(r.left() + r.width() * 0.1, r.center().y() - r.height() * 0.33, r.height() * 0.36, r.height() * 0.66);
    const QRectF screen = ArtShapes::phone(p, body, ArtPalette::pale());
    Q_UNUSED(screen);
    const QRectF folder(r.right() - r.width() * 0.1 - r.height() * 0.42, r.center().y() - r.height() * 0.12, r.height() * 0.42, r.height() * 0.34);
    ArtShapes::folder(p, folder, ArtPalette::tone(QStringLiteral("amber")));
    const QPointF from = body.center();
    const QPointF to(folder.center().x(), folder.top() + folder.height() * 0.3);
    // A straight path from phone to folder, lifted by a half sine: the lift is 0 at both ends and
    // 28 % of r's height at t = 0.5.
    const QPointF pos = from + (to - from) * t - QPointF(0, qSin(t * M_PI) * r.height() * 0.28);
    const qreal s = r.height() * 0.2 * (1 - 0.3 * t);
    const QRectF item(pos.x() - s / 2, pos.y() - s * 0.4, s, s * (photo ? 0.78 : 1.2));
    // The item fades out over the last 15 % of the way, for example to half opacity at t = 0.925.
    // This hides the jump back to the phone when the loop restarts.
    p.setOpacity(t > 0.85 ? (1 - t) / 0.15 : 1);
    if (photo)
        ArtShapes::photo(p, item);
    else
        ArtShapes::document(p, item, ArtPalette::blue());
    p.setOpacity(1);
}

// Maps the name in a recipe to its drawing function. The names listed by animations() and accepted
// by timing() come from here, so a new entry is enough to make an animation known. The table is
// built once, on first use; C++ makes that initialisation thread-safe, and later calls only read
// it, which matters because frames are painted from several threads.
const QHash<QString, Anim>& animTable()
{
    static const QHash<QString, Anim> t = {
        {"stripes", stripes},
        {"wipe", wipe},
        {"fill", fillUp},
        {"radar", radar},
        {"plug", plug},
        {"link", link},
        {"success", success},
        {"analyze", [](QPainter& p, const QRectF& r, qreal t) {
             const QRectF body(r.left() + r.width() * 0.16, r.top() + r.height() * 0.1, r.height() * 0.42, r.height() * 0.8);
             ArtShapes::shadow(p, QRectF(body.left() - 20, body.bottom() - 8, body.width() + 40, 18));
             const QRectF screen = ArtShapes::phone(p, body, Qt::white);
             dataRows(p, screen, 0);
             static const char* const glyphs[] = {"chat", "photo", "person", "note", "calendar", "handset", "mic", "globe"};
             // Four tiles with a pitch of 1.2 cells are 3 * 1.2 + 1 = 4.6 cells wide, the same
             // width the progress bar below uses.
             const qreal cell = qMin(r.height() * 0.26, r.width() * 0.48 / 4.8);
             const QPointF origin(r.left() + r.width() * 0.44, r.top() + r.height() * 0.18);
             // Steps through the eight tiles in one cycle: t = 0.3 gives int(2.4) = 2, the third
             // tile. The modulo keeps the index in range should t reach 1.
             const int active = int(t * 8) % 8;
             for (int i = 0; i < 8; ++i) {
                 const QRectF tile(origin.x() + (i % 4) * cell * 1.2, origin.y() + (i / 4) * cell * 1.35, cell, cell);
                 ArtShapes::tile(p, tile, i == active ? ArtPalette::blue() : ArtPalette::sky(), cell * 0.22);
                 GlyphPainter::draw(p, QString::fromLatin1(glyphs[i]), tile.adjusted(cell * 0.22, cell * 0.22, -cell * 0.22, -cell * 0.22), Qt::white);
             }
             const QRectF bar(origin.x(), r.bottom() - r.height() * 0.14, cell * 4.6, 8);
             p.setPen(Qt::NoPen);
             p.setBrush(ArtPalette::line());
             p.drawRoundedRect(bar, 4, 4);
             p.setBrush(ArtPalette::blue());
             p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * (0.1 + 0.9 * t), bar.height()), 4, 4);
             // Same position formula as for the tiles above. The magnifier is drawn after the
             // loop, or later tiles would cover it.
             const QRectF act(origin.x() + (active % 4) * cell * 1.2, origin.y() + (active / 4) * cell * 1.35, cell, cell);
             ArtShapes::magnifier(p, act.center() - QPointF(cell * 0.1, cell * 0.1), cell * 0.42);
         }},
        {"scanfiles", [](QPainter& p, const QRectF& r, qreal t) {
             scanOver(p, r, t, [](QPainter& q, const QRectF& b, int i) {
                 static const char* const tones[] = {"blue", "green", "orange", "purple", "red", "teal"};
                 ArtShapes::document(q, b.adjusted(b.width() * 0.12, 0, -b.width() * 0.12, 0), ArtPalette::tone(QString::fromLatin1(tones[i])));
             });
         }},
        {"scanphotos", [](QPainter& p, const QRectF& r, qreal t) {
             scanOver(p, r, t, [](QPainter& q, const QRectF& b, int) { ArtShapes::photo(q, b.adjusted(0, b.height() * 0.12, 0, -b.height() * 0.12)); });
         }},
        {"scanapps", [](QPainter& p, const QRectF& r, qreal t) {
             scanOver(p, r, t, [](QPainter& q, const QRectF& b, int i) {
                 static const char* const tones[] = {"blue", "green", "orange", "purple", "pink", "teal"};
                 static const char* const glyphs[] = {"chat", "photo", "music", "globe", "video", "calendar"};
                 ArtShapes::tile(q, b, ArtPalette::tone(QString::fromLatin1(tones[i])), b.width() * 0.24);
                 GlyphPainter::draw(q, QString::fromLatin1(glyphs[i]), b.adjusted(b.width() * 0.22, b.width() * 0.22, -b.width() * 0.22, -b.width() * 0.22), Qt::white);
             });
         }},
        {"sweep", [](QPainter& p, const QRectF& r, qreal t) {
             const qreal floor = r.bottom() - r.height() * 0.2;
             p.fillRect(QRectF(r.left() + r.width() * 0.1, floor, r.width() * 0.8, 3), ArtPalette::line());
             // The broom swings between 30 % and 70 % of the width and back.
             const qreal x = r.left() + r.width() * (0.3 + 0.4 * wave(t));
             for (int i = 0; i < 7; ++i) {
                 const qreal px = r.left() + r.width() * (0.2 + i * 0.1);
                 const qreal d = qAbs(px - x) / r.width();
                 // A dust dot rises when the broom is within 15 % of the width: by 0.15 * 2.5 =
                 // 37.5 % of the height right at the broom, and not at all beyond that distance.
                 const qreal lift = qMax<qreal>(0, 0.15 - d) * r.height() * 2.5;
                 p.setPen(Qt::NoPen);
                 // Dots near the broom also turn faint: alpha is 40 at distance 0 and reaches 200
                 // from about 13 % of the width.
                 p.setBrush(QColor(0xa9, 0xb4, 0xbe, int(200 * qMin<qreal>(1, d * 6 + 0.2))));
                 p.drawEllipse(QPointF(px, floor - 5 - lift), 4, 4);
             }
             const qreal size = r.height() * 0.62;
             p.save();
             // Moving the origin to the broom's centre first makes the rotation turn the broom
             // about itself. It tilts from -12 to 12 degrees with the same wave that moves it.
             p.translate(x, floor - size * 0.45);
             p.rotate(-12 + 24 * wave(t));
             GlyphPainter::draw(p, QStringLiteral("broom"), QRectF(-size / 2, -size / 2, size, size), ArtPalette::blue());
             p.restore();
         }},
        {"export_photo", [](QPainter& p, const QRectF& r, qreal t) { moveBetween(p, r, t, true); }},
        {"export_file", [](QPainter& p, const QRectF& r, qreal t) { moveBetween(p, r, t, false); }},
        {"compress", [](QPainter& p, const QRectF& r, qreal t) {
             // The photo's scale falls from 0.9 to 0.45 at mid-cycle and returns. The bar below
             // uses the same wave, so it is full exactly when the photo is smallest.
             const qreal s = 0.45 + 0.45 * (1 - wave(t));
             const QSizeF size(r.width() * 0.55 * s, r.width() * 0.42 * s);
             ArtShapes::photo(p, QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2 + r.height() * 0.05), size));
             p.setPen(Qt::NoPen);
             p.setBrush(ArtPalette::line());
             const QRectF bar(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.12, r.width() * 0.6, 8);
             p.drawRoundedRect(bar, 4, 4);
             p.setBrush(ArtPalette::green());
             p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * (0.15 + 0.85 * wave(t)), 8), 4, 4);
         }},
        {"delete_photo", [](QPainter& p, const QRectF& r, qreal t) {
             const qreal size = r.height() * 0.42;
             const QRectF bin(r.center().x() - size / 2, r.bottom() - size - r.height() * 0.08, size, size);
             const qreal y = r.top() + r.height() * 0.05 + (bin.top() - r.top()) * t;
             const qreal s = r.height() * 0.28 * (1 - 0.5 * t);
             // Opacity belongs to the painter state too, so this save and restore pair also ends
             // the fade before the bin is drawn.
             p.save();
             p.translate(r.center().x(), y + s * 0.4);
             p.rotate(t * 35);
             p.setOpacity(t > 0.8 ? (1 - t) / 0.2 : 1);
             ArtShapes::photo(p, QRectF(-s / 2, -s * 0.4, s, s * 0.78));
             p.restore();
             // Drawn after the photo, so the photo falls behind the bin's glyph.
             GlyphPainter::draw(p, QStringLiteral("trash"), bin, ArtPalette::blue());
         }},
        {"spinner", [](QPainter& p, const QRectF& r, qreal t) {
             const QPointF c = r.center();
             const qreal radius = qMin(r.width(), r.height()) * 0.36;
             for (int i = 0; i < 8; ++i) {
                 // Angle and alpha come from the same fraction of a turn, so a dot's brightness
                 // depends on where it stands. For i = 2 and t = 0.5 the fraction is 0.75: the dot
                 // is at the top with alpha 40 + 161 = 201. The 1.0 added below keeps the fmod
                 // argument positive while t is below 1.
                 const qreal a = (i / 8.0 - t) * 2 * M_PI;
                 const int alpha = 40 + int(215 * std::fmod(i / 8.0 - t + 1.0, 1.0));
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0x29, 0x90, 0xff, alpha));
                 p.drawEllipse(c + QPointF(qCos(a), qSin(a)) * radius, radius * 0.22, radius * 0.22);
             }
         }},
    };
    return t;
}

} // namespace

// QHash keeps no defined order, so the names are sorted once to give callers a stable list.
const QStringList& AnimationPainter::animations()
{
    static const QStringList list = [] {
        QStringList l = animTable().keys();
        l.sort();
        return l;
    }();
    return list;
}

// Returns an empty string when the recipe is valid. out must not be null; the first two errors
// leave it untouched, while the last one is found after its fields have been set, so use them only
// after an empty result.
QString AnimationPainter::timing(const ArtEntry& entry, Timing* out)
{
    const QStringList& r = entry.recipe;
    if (r.size() != 4 || r.at(0) != QLatin1String("anim"))
        return QStringLiteral("an animation reads anim:<name>:<frames>:<delay ms>");
    if (!animTable().contains(r.at(1)))
        return QStringLiteral("unknown animation '%1'").arg(r.at(1));
    bool framesOk = false;
    bool delayOk = false;
    out->frames = r.at(2).toInt(&framesOk);
    out->delayMs = r.at(3).toInt(&delayOk);
    // The success animation plays once and rests on its last frame.
    out->loop = r.at(1) != QLatin1String("success");
    // toInt reports text that is no number through the flags. At least two frames are required
    // because paintFrame divides by frames - 1 for a one-shot animation.
    if (!framesOk || !delayOk || out->frames < 2 || out->delayMs < 10)
        return QStringLiteral("an animation needs at least 2 frames and a delay of at least 10 ms");
    return QString();
}

// Checks the recipe itself, so timing() need not be called before. Coordinates run over
// entry.size; the caller scales the painter when it wants more pixels. frame is expected in 0 to
// frames - 1.
QString AnimationPainter::paintFrame(QPainter& p, const ArtEntry& entry, int frame)
{
    Timing timing;
    const QString error = AnimationPainter::timing(entry, &timing);
    if (!error.isEmpty())
        return error;
    const QRectF r(QPointF(0, 0), QSizeF(entry.size));
    p.fillRect(r, Qt::white);
    // A one-shot animation ends exactly on its final picture.
    const qreal t = timing.loop ? qreal(frame) / timing.frames : qreal(frame) / (timing.frames - 1);
    animTable().value(entry.recipe.at(1))(p, r, t);
    return QString();
}
