#include "KVStyleTreeWidget.h"

#include "KVScrollBarLook.h"

#include <QScrollBar>

KVStyleTreeWidget::KVStyleTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    verticalScrollBar()->setStyleSheet(KVScrollBarLook::Silver());
}
