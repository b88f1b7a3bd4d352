/*
 * Styles the vertical scroll bar and turns a right press into a signal that carries no position;
 * other presses are dropped.
 */
#include "JStyleTableWidget.h"

#include "KVScrollBarLook.h"

#include <QMouseEvent>
#include <QScrollBar>

JStyleTableWidget::JStyleTableWidget(QWidget* parent)
    : KVTableWidget(parent)
{
    verticalScrollBar()->setStyleSheet(KVScrollBarLook::Grey());
    KVScrollBarLook::KeepHandleLength(this);
}

void JStyleTableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit SglRightBtnClicked();
}
