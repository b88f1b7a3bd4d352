#pragma once

#include <atomic>

class ITask;

// The loaders' cancel flag: set by CProcessTask::CancelTask, cleared by every
// loader constructor.
extern std::atomic<bool> g_bLoaderCancel;

// The runnable part of a task: one driver operation or one loader.
class CProcessTask
{
public:
    CProcessTask();
    virtual ~CProcessTask();

    // Runs the whole operation or load before it returns.
    virtual void ProcessTask() = 0;
    void SetITask(ITask* task);

    static void CancelTask();

protected:
    ITask* m_pITask;
};
