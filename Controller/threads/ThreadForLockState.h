#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// Asks every 2 seconds whether the current device still needs its passcode,
// emits each answer (1 locked, 0 unlocked) and ends after the first 0, or
// as soon as it is stopped.
class ThreadForLockState : public QThread
{
    Q_OBJECT

public:
    // The thread object takes no parent whatever is passed.
    explicit ThreadForLockState(QObject* parent = nullptr);
    ~ThreadForLockState() override;

    // Ends the polling promptly, with no further answer; safe from any thread.
    void Stop();

    int sonLockState;

signals:
    void SignalLockState(int state);

protected:
    void run() override;

private:
    QMutex m_obMutex;
    QWaitCondition m_obWake;
    bool m_bStop;
};
