/*
 * Fills a white rectangle 5 pixels inside the window and draws five outlines around it that fade
 * outwards through the margin.
 */
#include "KVStyleShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

namespace {
constexpr int kMargin = 5;
constexpr int kRings = 5;
constexpr double kRadius = 5.0;
const QColor kRingColour(62, 137, 255);
} // namespace

KVStyleShadow::KVStyleShadow() = default;
KVStyleShadow::~KVStyleShadow() = default;

void KVStyleShadow::Paint(QWidget* window)
{
    const int w = window->width();
    const int h = window->height();

    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.addRect(kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin);

    QPainter painter(window);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(body, QBrush(Qt::white));

    for (int i = 0; i < kRings; ++i) {
        QPainterPath ring;
        ring.setFillRule(Qt::WindingFill);
        // Each ring is one pixel further out on every side: the last, i = 4, starts at 1 and is w
        // - 2 wide.
        ring.addRoundedRect(kMargin - i, kMargin - i, w - 2 * kMargin + 2 * i, h - 2 * kMargin + 2 * i, kRadius,
                            kRadius);
        QColor colour = kRingColour;
        // The square roots make the alpha fall quickly at first, then slowly: 111 for i = 0, 61
        // for i = 1 and 11 for i = 4.
        colour.setAlpha(int((std::sqrt(double(kRings)) - std::sqrt(double(i))) * 50));
        painter.setPen(colour);
        painter.drawPath(ring);
    }
}
