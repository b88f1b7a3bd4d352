/*
 * Holds the driver operation, which it does not free, and the shared cancel count.
 */
#include "CProcessTask.h"

std::atomic<unsigned> g_bLoaderCancel{0};

CProcessTask::CProcessTask()
    : m_pITask(nullptr)
{
}

CProcessTask::~CProcessTask() = default;

void CProcessTask::SetITask(ITask* task)
{
    m_pITask = task;
}

void CProcessTask::CancelTask()
{
    g_bLoaderCancel.fetch_add(1);
}
