#include "KVScrollBarLook.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {
// Both looks: a 10 px transparent track and a round handle of two colours,
// written once for the vertical and once for the horizontal bar.
QString look(const char* handle, const char* hover)
{
    const QString once = QStringLiteral("QScrollBar{background:transparent; %1}"
                                        "QScrollBar::handle{background:%2; border:2px solid transparent; border-radius:5px;}"
                                        "QScrollBar::handle:hover{background:%3;}"
                                        "QScrollBar::sub-line{background:transparent;}"
                                        "QScrollBar::add-line{background:transparent;}");
    return once.arg(QStringLiteral("width: 10px;"), QLatin1String(handle), QLatin1String(hover))
           + once.arg(QStringLiteral("height:10px;"), QLatin1String(handle), QLatin1String(hover));
}
} // namespace

QString KVScrollBarLook::Grey()
{
    return look("lightgray", "gray");
}

QString KVScrollBarLook::Silver()
{
    return look("#c6c6c6", "#a3a3a3");
}

void KVScrollBarLook::KeepHandleLength(QAbstractScrollArea* area)
{
    if (QWidget* container = area->verticalScrollBar()->parentWidget())
        container->setStyleSheet(QStringLiteral("QScrollBar::handle:vertical{min-height: %1px;}").arg(MinimumHandle));
}
