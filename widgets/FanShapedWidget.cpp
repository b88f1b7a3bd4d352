/*
 * Paints the storage ring in layers, each over the last: the full disc, the free sector, then a
 * white circle for the hole.
 */
#include "FanShapedWidget.h"

#include <QPainter>

namespace {
const int kFullCircle = 5760;  // sixteenths of a degree
// Qt counts angles counter-clockwise from 3 o'clock, so -270 degrees points the same way as +90,
// to the top.
const int kTwelveOClock = -4320;
} // namespace

FanShapedWidget::FanShapedWidget(QWidget* parent)
    : QWidget(parent)
{
}

void FanShapedWidget::SetInfo(const tagDeviceInfo& info)
{
    m_info = info;
    update();
}

int FanShapedWidget::FreeSpan(quint64 freeSpace, quint64 totalSpace)
{
    if (totalSpace == 0)
        return 0;
    // Multiplying first keeps the fraction: 64 free of 256 gives 64 * 5760 / 256 = 1440, a quarter
    // circle.
    return int(freeSpace * quint64(kFullCircle) / totalSpace);
}

void FanShapedWidget::paintEvent(QPaintEvent* event)
{
    if (m_info.llTotalSpace != 0) {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(0, 0, width(), height());
        painter.setBrush(m_info.brushUsed);
        painter.drawPie(area, 4320, kFullCircle);
        painter.setBrush(m_info.brushFree);
        painter.drawPie(area, kTwelveOClock, FreeSpan(m_info.llFreeSpace, m_info.llTotalSpace));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawEllipse(QRectF(10, 10, 80, 80));
    }
    QWidget::paintEvent(event);
}
