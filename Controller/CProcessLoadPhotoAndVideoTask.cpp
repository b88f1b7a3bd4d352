/*
 * Names itself for the base's log line and forwards the completion.
 */
#include "CProcessLoadPhotoAndVideoTask.h"

CProcessLoadPhotoAndVideoTask::CProcessLoadPhotoAndVideoTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadPhotoAndVideoTask", complete)
{
}
