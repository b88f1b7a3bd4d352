/*
 * Constructing this loader also clears the shared cancel flag.
 */
#include "CProcessLoadCallLogTask.h"

CProcessLoadCallLogTask::CProcessLoadCallLogTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadCallLogTask", complete)
{
}
