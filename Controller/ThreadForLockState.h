#pragma once

#include <QThread>

// Asks every 2 seconds whether the current device still needs its passcode,
// emits each answer (1 locked, 0 unlocked) and ends after the first 0.
class ThreadForLockState : public QThread
{
    Q_OBJECT

public:
    // The thread object takes no parent whatever is passed.
    explicit ThreadForLockState(QObject* parent = nullptr);
    ~ThreadForLockState() override;

    int sonLockState;

signals:
    void SignalLockState(int state);

protected:
    void run() override;
};
