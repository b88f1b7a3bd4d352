/*
 * Holds a driver task without deleting it; cancelling sets one flag shared by the loaders.
 */
#include "CProcessTask.h"

std::atomic<bool> g_bLoaderCancel{false};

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
    g_bLoaderCancel.store(true);
}
