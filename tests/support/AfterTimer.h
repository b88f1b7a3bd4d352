#pragma once

#include <QElapsedTimer>

// The program's own timers cannot be watched from a test. Started right
// after one of them (same thread, same length), an AfterTimer's wait() ends
// only once that timer has fired and its slot has run: the point after which
// whatever it could set off has had its chance. The length is stretched by a
// coarse timer's slack, so the program's timer may be of either kind.
//
//   page.SetRestartTimerStart();               // starts the program's timer
//   AfterTimer restartWait(Delays::scaled(Delays::RestartWait));
//   QVERIFY(restartWait.wait());
//   QCOMPARE(ModalGate::pendingAnswers(), 0);
class AfterTimer
{
public:
    explicit AfterTimer(int intervalMs);

    // Processes events until the program's timer has had its turn; false
    // (with a warning) after timeoutMs (-1: DriverTrace::hangTimeout()).
    bool wait(int timeoutMs = -1);

private:
    int m_intervalMs;
    QElapsedTimer m_started;
};
