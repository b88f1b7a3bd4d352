#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <list>

class CTask;

// The one worker: runs the queued tasks one after another in posting order
// and deletes each after it ran. Starts itself; its destruction stops it
// after the running task and deletes the tasks still queued.
class CCtrlThread : public QThread
{
    Q_OBJECT

public:
    CCtrlThread();
    ~CCtrlThread() override;

    // Takes ownership of the task; a stopped worker deletes it unrun.
    void AddTaskToList(CTask* task);
    // Lets the running task end, then ends the thread without taking
    // another task. Returns at once.
    void Stop();
    // Deletes the tasks still queued, unrun; the running one goes on.
    void DropQueued();

protected:
    void run() override;

private:
    QMutex m_obMutex;
    QWaitCondition m_obWaitCondition;
    bool m_bRunning;
    std::list<CTask*> m_obTaskList;
};
