#include "AfterTimer.h"

#include "DriverTrace.h"

#include <QSignalSpy>
#include <QTimer>

AfterTimer::AfterTimer(int intervalMs)
    : m_intervalMs(intervalMs)
{
    m_started.start();
}

bool AfterTimer::wait(int timeoutMs)
{
    if (timeoutMs < 0)
        timeoutMs = DriverTrace::hangTimeout();
    // A coarse timer fires up to 5 % late; a precise one started later, at
    // least that much longer, fires after it in the same event loop.
    const qint64 due = m_intervalMs + m_intervalMs / 20 + 1;
    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&later, &QTimer::timeout);
    later.start(int(qMax<qint64>(0, due - m_started.elapsed())));
    if (fired.wait(timeoutMs))
        return true;
    qWarning("AfterTimer: a timer of %d ms did not fire within %d ms", m_intervalMs, timeoutMs);
    return false;
}
