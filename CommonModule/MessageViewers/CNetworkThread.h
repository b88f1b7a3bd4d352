#pragma once

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class CNetworkTask;

// The one download worker: runs the queued tasks one at a time, oldest
// first, and deletes each after it ran. It starts itself and waits for work
// until the program ends.
class CNetworkThread : public QThread
{
    Q_OBJECT

public:
    explicit CNetworkThread(QObject* parent = nullptr);

    // Takes the task over and wakes the worker.
    void AddTaskToQueue(CNetworkTask* task);
    // Deletes the tasks that have not started; the running one ends as usual.
    void DropQueuedTasks();

protected:
    void run() override;

private:
    QList<CNetworkTask*> m_listTask;
    QWaitCondition m_waitCondition;
    QMutex m_mutex;
    bool m_bRun = true;
};
