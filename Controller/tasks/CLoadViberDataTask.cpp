/*
 * Binds the Viber loader with the type it was given.
 */
#include "CLoadViberDataTask.h"

#include "CProcessLoadViberTask.h"

CLoadViberDataTask::CLoadViberDataTask(Complete complete, ERASE_TYPE type)
{
    BindLoader<CProcessLoadViberTask>(complete, type);
}
