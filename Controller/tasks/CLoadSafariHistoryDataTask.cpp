/*
 * Binds the Safari history loader, passing the optional type on as given.
 */
#include "CLoadSafariHistoryDataTask.h"

#include "CProcessLoadSafariHistoryTask.h"

CLoadSafariHistoryDataTask::CLoadSafariHistoryDataTask(Complete complete, std::optional<ERASE_TYPE> keep)
{
    BindLoader<CProcessLoadSafariHistoryTask>(complete, keep);
}
