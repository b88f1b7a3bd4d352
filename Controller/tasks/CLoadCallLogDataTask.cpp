/*
 * Binds the call log loader and forwards the optional type.
 */
#include "CLoadCallLogDataTask.h"

#include "CProcessLoadCallLogTask.h"

CLoadCallLogDataTask::CLoadCallLogDataTask(Complete complete, std::optional<ERASE_TYPE> keep)
{
    BindLoader<CProcessLoadCallLogTask>(complete, keep);
}
