#pragma once

#include <QObject>
#include <QTest>
#include <QTimer>

// Processes events until a zero-time timer started now has fired: every
// zero-time call the program queued before it (a deferred check, a start
// judged once the current call is over) has run by then.
inline bool waitForZeroTimers(int timeoutMs = 30000)
{
    QObject context;
    bool fired = false;
    QTimer::singleShot(0, &context, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, timeoutMs);
}
