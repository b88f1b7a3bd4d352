/*
 * Paints the base label and then a picture over it, so an opaque picture hides the label's own
 * content.
 */
#include "KVDrawLabel.h"

#include <QPainter>

KVDrawLabel::KVDrawLabel(QWidget* parent)
    : QLabel(parent)
{
}

void KVDrawLabel::setImages(const QString& path)
{
    m_strPath = path;
}

void KVDrawLabel::setImages(const QPixmap& pixmap)
{
    // A path left in place would win in paintEvent and keep the new pixmap from showing.
    m_strPath.clear();
    m_pixmap = pixmap;
    repaint();
}

void KVDrawLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const QRect area(0, 0, width(), height());
    if (!m_strPath.isEmpty())
        painter.drawPixmap(area, QPixmap(m_strPath));
    else
        painter.drawPixmap(area, m_pixmap);
}
