/*
 * Sums the scroll steps into a running offset and reports it with signalScrollPoint. The signal
 * goes out before the base class moves the content, so a directly connected receiver still finds
 * the content at its old place.
 */
#include "KVStyleScrollArea.h"

#include <QScrollBar>

KVStyleScrollArea::KVStyleScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar{background:transparent; width: 10px; min-width:10;}"
        "QScrollBar::handle:vertical{background:lightgray;  min-height:50; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:vertical:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}"
        "QScrollBar{background:transparent; height:30px; min-width:10; min-height:30}"
        "QScrollBar::handle:vertical{background:lightgray;  min-height:50; border:2px solid transparent; border-radius:5px;}"
        "QScrollBar::handle:vertical:hover{background:gray;}"
        "QScrollBar::sub-line{background:transparent;}"
        "QScrollBar::add-line{background:transparent;}"));
}

void KVStyleScrollArea::scrollContentsBy(int dx, int dy)
{
    // Moving the bar from 0 down to 30 arrives as dy = -30 and makes m_nY -30; moving back up
    // returns it to 0.
    m_nX += dx;
    m_nY += dy;
    emit signalScrollPoint(m_nX, m_nY);
    // The base call does the actual move; without it the content would stay put.
    QScrollArea::scrollContentsBy(dx, dy);
}
