/*
 * Passes the requested erase type on for the base to keep.
 */
#include "CProcessLoadViberTask.h"

CProcessLoadViberTask::CProcessLoadViberTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadViberTask", complete, type)
{
}
