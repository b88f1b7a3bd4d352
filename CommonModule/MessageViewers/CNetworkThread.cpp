/*
 * Shares one task list between the callers and the worker, guarded by m_mutex.
 */
#include "CNetworkThread.h"

#include "CNetworkTask.h"

CNetworkThread::CNetworkThread(QObject* parent)
    : QThread(parent)
{
    start();
}

void CNetworkThread::AddTaskToQueue(CNetworkTask* task)
{
    if (!task)
        return;
    QMutexLocker locker(&m_mutex);
    m_listTask.append(task);
    m_waitCondition.wakeOne();
}

void CNetworkThread::DropQueuedTasks()
{
    QList<CNetworkTask*> dropped;
    {
        QMutexLocker locker(&m_mutex);
        dropped.swap(m_listTask);
    }
    // Deleted after the lock is released, so the worker is not held up.
    qDeleteAll(dropped);
}

// A task leaves the list under the lock, so DropQueuedTasks cannot delete it while it runs; DoTask
// itself runs unlocked, so new tasks can be added meanwhile.
void CNetworkThread::run()
{
    forever {
        CNetworkTask* task = nullptr;
        {
            QMutexLocker locker(&m_mutex);
            while (m_bRun && m_listTask.isEmpty())
                m_waitCondition.wait(&m_mutex);
            if (!m_bRun)
                return;
            task = m_listTask.takeFirst();
        }
        task->DoTask();
        delete task;
    }
}
