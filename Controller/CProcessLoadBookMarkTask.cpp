/*
 * Passes its class name to the base, which logs it.
 */
#include "CProcessLoadBookMarkTask.h"

CProcessLoadBookMarkTask::CProcessLoadBookMarkTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadBookMarkTask", complete)
{
}
