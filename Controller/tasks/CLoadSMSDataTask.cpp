/*
 * Binds the SMS loader, passing only the completion function.
 */
#include "CLoadSMSDataTask.h"

#include "CProcessLoadSMSTask.h"

CLoadSMSDataTask::CLoadSMSDataTask(Complete complete)
{
    BindLoader<CProcessLoadSMSTask>(complete);
}
