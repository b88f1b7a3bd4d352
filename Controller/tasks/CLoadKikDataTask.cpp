/*
 * Binds the Kik loader for the one type given.
 */
#include "CLoadKikDataTask.h"

#include "CProcessLoadKikTask.h"

CLoadKikDataTask::CLoadKikDataTask(Complete complete, ERASE_TYPE type)
{
    BindLoader<CProcessLoadKikTask>(complete, type);
}
