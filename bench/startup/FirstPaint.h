#pragma once

// Ends the process as soon as the watched window has painted once, without
// tearing down (a shut-down is not part of a start-up).

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdlib>

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
