#include "ThreadForLockState.h"

#include "CController.h"
#include "Delays.h"

#include <QDebug>

ThreadForLockState::ThreadForLockState(QObject*)
    : QThread(nullptr)
    , sonLockState(-1)
{
}

ThreadForLockState::~ThreadForLockState()
{
    qDebug() << "ThreadForLockState::~ThreadForLockState()";
}

void ThreadForLockState::run()
{
    sonLockState = -1;
    do {
        qDebug() << "before:sonLockState=" << sonLockState;
        sonLockState = CController::GetInstance()->TestDevLockState() ? 1 : 0;
        QThread::msleep(static_cast<unsigned long>(Delays::scaled(Delays::LockPoll)));
        qDebug() << "after:sonLockState=" << sonLockState;
        emit SignalLockState(sonLockState);
    } while (sonLockState != 0);
}
