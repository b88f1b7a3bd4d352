/*
 * Binds the Safari cookie loader, with completion as its only argument.
 */
#include "CLoadSafariCookieDataTask.h"

#include "CProcessLoadSafariCookieTask.h"

CLoadSafariCookieDataTask::CLoadSafariCookieDataTask(Complete complete)
{
    BindLoader<CProcessLoadSafariCookieTask>(complete);
}
