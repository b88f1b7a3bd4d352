#pragma once

// Where a chat bubble's content stands, read from the spacers of its frame.

#include "MyMessageControl.h"

#include <QLayout>
#include <QSpacerItem>
#include <QString>
#include <QWidget>

// "right", "left" or "centre".
inline QString placement(MyMessageControl* bubble)
{
    QLayout* frame = bubble->findChild<QWidget*>(QStringLiteral("widget"))->layout();
    const bool leftOpen = frame->itemAt(0)->spacerItem()->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding
                          && frame->itemAt(0)->sizeHint().width() > 0;
    const bool rightOpen = frame->itemAt(2)->spacerItem()->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding
                           && frame->itemAt(2)->sizeHint().width() > 0;
    if (leftOpen && !rightOpen)
        return QStringLiteral("right");
    if (rightOpen && !leftOpen)
        return QStringLiteral("left");
    return QStringLiteral("centre");
}
