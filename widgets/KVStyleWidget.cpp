/*
 * Stretches a pixmap over the widget and turns a left-button drag on it into moves of a target
 * window. The press stores its position, each move places the target from it, and the release ends
 * the drag. The target is not owned and has to outlive its use here.
 */
#include "KVStyleWidget.h"

#include <QMouseEvent>
#include <QPainter>

KVStyleWidget::KVStyleWidget(QWidget* parent)
    : QWidget(parent)
{
}

void KVStyleWidget::setEnabledMouseDrag(QWidget* target, QPoint margin, bool enable)
{
    m_pTarget = target;
    m_ptMargin = margin;
    setAttribute(Qt::WA_MouseTracking, enable);
    m_bDragEnabled = enable;
}

void KVStyleWidget::setBackgroundImage(const QString& fileName)
{
    m_strBackground = fileName;
    m_pixBackground = QPixmap(fileName);
}

void KVStyleWidget::slotClosePWidget()
{
    if (m_pTarget)
        m_pTarget->close();
}

void KVStyleWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_bDragEnabled && event->button() == Qt::LeftButton) {
        m_bDragging = true;
        m_ptPress = event->pos();
        event->accept();
    }
}

void KVStyleWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging && event->buttons() != Qt::NoButton) {
        // With margin (10, 5) and a press at (30, 10), a cursor at (530, 210) puts the target at
        // (490, 195).
        if (m_pTarget)
            m_pTarget->move(event->globalPos() - m_ptMargin - m_ptPress);
        event->accept();
    }
}

void KVStyleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragging = false;
    event->accept();
}

void KVStyleWidget::paintEvent(QPaintEvent*)
{
    if (m_pixBackground.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width(), height()), m_pixBackground);
}
