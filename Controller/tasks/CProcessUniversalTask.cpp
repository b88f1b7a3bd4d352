/*
 * Forwards the run to the bound driver operation, if there is one.
 */
#include "CProcessUniversalTask.h"

#include "ITask.h"

void CProcessUniversalTask::ProcessTask()
{
    if (m_pITask)
        m_pITask->Run();
}
