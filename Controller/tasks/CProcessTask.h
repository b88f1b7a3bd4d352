#pragma once

#include <atomic>

class ITask;

// The loaders' cancel, a count of Stops (CProcessTask::CancelTask): a loader
// belongs to the count at its post, so a Stop ends every loader posted
// before it and never one posted after.
extern std::atomic<unsigned> g_bLoaderCancel;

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
