/*
 * Binds the Safari cache loader, with no type argument.
 */
#include "CLoadSafariCacheDataTask.h"

#include "CProcessLoadSafariCacheTask.h"

CLoadSafariCacheDataTask::CLoadSafariCacheDataTask(Complete complete)
{
    BindLoader<CProcessLoadSafariCacheTask>(complete);
}
