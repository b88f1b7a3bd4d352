/*
 * Binds CProcessLoadCallLogTask to the task during construction, along with the completion
 * function.
 */
#include "CLoadCallLogDataTask.h"

#include "CProcessLoadCallLogTask.h"

CLoadCallLogDataTask::CLoadCallLogDataTask(Complete complete)
{
    BindLoader<CProcessLoadCallLogTask>(complete);
}
