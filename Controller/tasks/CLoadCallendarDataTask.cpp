/*
 * Binds the calendar loader, forwarding the optional type to its constructor.
 */
#include "CLoadCallendarDataTask.h"

#include "CProcessLoadCallendarTask.h"

CLoadCallendarDataTask::CLoadCallendarDataTask(Complete complete, std::optional<ERASE_TYPE> keep)
{
    BindLoader<CProcessLoadCallendarTask>(complete, keep);
}
