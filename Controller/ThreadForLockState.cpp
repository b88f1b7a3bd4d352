/*
 * Polls the device's lock state on its own thread until it is unlocked or Stop is called.
 */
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
    // Set under the mutex so that the stop cannot fall between run's check and its wait, which
    // would lose the wake-up.
    QMutexLocker lock(&m_obMutex);
    m_bStop = true;
    m_obWake.wakeAll();
}

void ThreadForLockState::run()
{
    sonLockState = -1;
    do {
        qCDebug(lcController) << "before:sonLockState=" << sonLockState;
        sonLockState = CController::GetInstance()->TestDevLockState() ? 1 : 0;
        {
            QMutexLocker lock(&m_obMutex);
            // The wait sits between asking and emitting, so Stop also suppresses the answer just
            // read.
            if (!m_bStop)
                m_obWake.wait(&m_obMutex, static_cast<unsigned long>(Delays::scaled(Delays::LockPoll)));
            if (m_bStop)
                return;
        }
        qCDebug(lcController) << "after:sonLockState=" << sonLockState;
        emit SignalLockState(sonLockState);
    } while (sonLockState != 0);
}
