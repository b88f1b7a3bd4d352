/*
 * Fills the widget's rectangle with one antialiased ellipse, a circle only when width equals
 * height.
 */
#include "RoundWidget.h"

#include <QPainter>

RoundWidget::RoundWidget(QWidget* parent)
    : QWidget(parent)
{
}

void RoundWidget::SetBrush(const QBrush& brush)
{
    m_brush = brush;
}

void RoundWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_brush);
    // Angles are in sixteenths of a degree: 360 * 16 = 5760.
    painter.drawPie(QRect(0, 0, width(), height()), 0, 5760);
}
