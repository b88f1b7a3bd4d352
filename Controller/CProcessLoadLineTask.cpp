/*
 * Hands completion and erase type to the shared load run.
 */
#include "CProcessLoadLineTask.h"

CProcessLoadLineTask::CProcessLoadLineTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadLineTask", complete, type)
{
}
