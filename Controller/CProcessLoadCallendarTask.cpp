/*
 * Leaves the erase type at its default, eEraseTypePrivate.
 */
#include "CProcessLoadCallendarTask.h"

CProcessLoadCallendarTask::CProcessLoadCallendarTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadCallendarTask", complete)
{
}
