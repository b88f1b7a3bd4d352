#include "ThreadForLockState.h"
#include "LogCategories.h"

#include "CController.h"
#include "Delays.h"

#include <QDebug>

ThreadForLockState::ThreadForLockState(QObject*)
    : QThread(nullptr)
    , sonLockState(-1)
    , m_bStop(false)
{
}

ThreadForLockState::~ThreadForLockState()
{
    qCDebug(lcController) << "ThreadForLockState::~ThreadForLockState()";
}

void ThreadForLockState::Stop()
{
    QMutexLocker lock(&m_obMutex);
    m_bStop = true;
    m_obWake.wakeAll();
}

void ThreadForLockState::run()
{
    sonLockState = -1;
    // Each answer is reported as soon as the device gives it: a notice of a
    // lock that ended meanwhile would show an unlocked device as locked.
    for (;;) {
        qCDebug(lcController) << "before:sonLockState=" << sonLockState;
        sonLockState = CController::GetInstance()->TestDevLockState() ? 1 : 0;
        qCDebug(lcController) << "after:sonLockState=" << sonLockState;
        {
            QMutexLocker lock(&m_obMutex);
            if (m_bStop)
                return;
        }
        emit SignalLockState(sonLockState);
        if (sonLockState == 0)
            return;
        QMutexLocker lock(&m_obMutex);
        if (!m_bStop)
            m_obWake.wait(&m_obMutex, static_cast<unsigned long>(Delays::scaled(Delays::LockPoll)));
        if (m_bStop)
            return;
    }
}
