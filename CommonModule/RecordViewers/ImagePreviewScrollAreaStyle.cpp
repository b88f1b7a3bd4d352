/*
 * Paints an unfilled outline just inside the widget's edges.
 */
#include "ImagePreviewScrollAreaStyle.h"

#include <QPainter>

ImagePreviewScrollAreaStyle::ImagePreviewScrollAreaStyle(QWidget* parent)
    : QWidget(parent)
{
}

void ImagePreviewScrollAreaStyle::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(238, 238, 238), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // A 1 px outline covers one pixel more than the given size, hence the minus one.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.end();
    QWidget::paintEvent(event);
}
