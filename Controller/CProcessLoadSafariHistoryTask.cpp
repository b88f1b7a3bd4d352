/*
 * Uses the base's default type, eEraseTypePrivate, for this load.
 */
#include "CProcessLoadSafariHistoryTask.h"

CProcessLoadSafariHistoryTask::CProcessLoadSafariHistoryTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadSafariHistoryTask", complete)
{
}
