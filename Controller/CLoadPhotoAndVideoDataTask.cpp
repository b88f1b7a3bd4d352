/*
 * Binds CProcessLoadPhotoAndVideoTask, so that loader reports through the given completion.
 */
#include "CLoadPhotoAndVideoDataTask.h"

#include "CProcessLoadPhotoAndVideoTask.h"

CLoadPhotoAndVideoDataTask::CLoadPhotoAndVideoDataTask(Complete complete)
{
    BindLoader<CProcessLoadPhotoAndVideoTask>(complete);
}
