#pragma once

#include <QEvent>

// An event with one number; nothing posts it.
class CCustomEvent : public QEvent
{
public:
    explicit CCustomEvent(QEvent::Type type = QEvent::User);

    int m_nValue;
};
