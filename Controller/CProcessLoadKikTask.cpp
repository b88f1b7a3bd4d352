/*
 * Forwards the caller's erase type, which Keep compares records against.
 */
#include "CProcessLoadKikTask.h"

CProcessLoadKikTask::CProcessLoadKikTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadKikTask", complete, type)
{
}
