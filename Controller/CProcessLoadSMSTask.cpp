/*
 * Construction resets the loaders' cancel flag through the base.
 */
#include "CProcessLoadSMSTask.h"

CProcessLoadSMSTask::CProcessLoadSMSTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadSMSTask", complete)
{
}
