/*
 * Gives the base its log name and the completion callback.
 */
#include "CProcessLoadSafariCookieTask.h"

CProcessLoadSafariCookieTask::CProcessLoadSafariCookieTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadSafariCookieTask", complete)
{
}
