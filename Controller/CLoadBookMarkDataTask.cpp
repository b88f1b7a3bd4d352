/*
 * Binds CProcessLoadBookMarkTask and the caller's completion function to the task as it is built.
 */
#include "CLoadBookMarkDataTask.h"

#include "CProcessLoadBookMarkTask.h"

CLoadBookMarkDataTask::CLoadBookMarkDataTask(Complete complete)
{
    BindLoader<CProcessLoadBookMarkTask>(complete);
}
