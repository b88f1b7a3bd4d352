/*
 * Sets up the shared run with the default erase type.
 */
#include "CProcessLoadSafariCacheTask.h"

CProcessLoadSafariCacheTask::CProcessLoadSafariCacheTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadSafariCacheTask", complete)
{
}
