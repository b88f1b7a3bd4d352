/*
 * Feeds a single worker from a mutex-guarded list: posting threads append and wake it, and run
 * takes the front task and works on it with the lock released, so posting does not wait for a
 * running task. Once m_bRunning is false it stays false.
 */
#include "CCtrlThread.h"

#include "CTask.h"
#include "WindowFirst.h"

#include <QMutexLocker>

CCtrlThread::CCtrlThread()
    : m_bRunning(true)
{
    start(QThread::InheritPriority);
}

CCtrlThread::~CCtrlThread()
{
    Stop();
    // run must have returned before the list can be walked without the lock.
    wait();
    for (CTask* task : m_obTaskList)
        delete task;
    m_obTaskList.clear();
}

void CCtrlThread::Stop()
{
    QMutexLocker lock(&m_obMutex);
    m_bRunning = false;
    m_obWaitCondition.wakeAll();
}

void CCtrlThread::DropQueued()
{
    std::list<CTask*> dropped;
    {
        QMutexLocker lock(&m_obMutex);
        // Swapped out under the lock and deleted after it, so task destructors do not hold up
        // posting.
        dropped.swap(m_obTaskList);
    }
    for (CTask* task : dropped)
        delete task;
}

void CCtrlThread::AddTaskToList(CTask* task)
{
    if (!task)
        return;
    QMutexLocker lock(&m_obMutex);
    if (!m_bRunning) {
        delete task;
        return;
    }
    m_obTaskList.push_back(task);
    m_obWaitCondition.wakeOne();
}

void CCtrlThread::run()
{
    // Loads and device work give way to the window on a busy machine.
    WindowFirst::LowerThisThread();
    for (;;) {
        CTask* task = nullptr;
        {
            QMutexLocker lock(&m_obMutex);
            // Rechecked in a loop because a wait can return with nothing queued.
            while (m_bRunning && m_obTaskList.empty())
                m_obWaitCondition.wait(&m_obMutex);
            if (!m_bRunning)
                return;
            task = m_obTaskList.front();
            m_obTaskList.pop_front();
        }
        task->ProcessTask();
        delete task;
    }
}
