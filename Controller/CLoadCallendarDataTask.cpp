/*
 * Hands CProcessLoadCallendarTask and the caller's completion over to BindLoader.
 */
#include "CLoadCallendarDataTask.h"

#include "CProcessLoadCallendarTask.h"

CLoadCallendarDataTask::CLoadCallendarDataTask(Complete complete)
{
    BindLoader<CProcessLoadCallendarTask>(complete);
}
