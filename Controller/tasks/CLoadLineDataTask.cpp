/*
 * Binds the Line loader, forwarding the type to it.
 */
#include "CLoadLineDataTask.h"

#include "CProcessLoadLineTask.h"

CLoadLineDataTask::CLoadLineDataTask(Complete complete, ERASE_TYPE type)
{
    BindLoader<CProcessLoadLineTask>(complete, type);
}
