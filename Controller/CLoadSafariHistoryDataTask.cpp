/*
 * Selects CProcessLoadSafariHistoryTask as the loader and forwards the completion.
 */
#include "CLoadSafariHistoryDataTask.h"

#include "CProcessLoadSafariHistoryTask.h"

CLoadSafariHistoryDataTask::CLoadSafariHistoryDataTask(Complete complete)
{
    BindLoader<CProcessLoadSafariHistoryTask>(complete);
}
