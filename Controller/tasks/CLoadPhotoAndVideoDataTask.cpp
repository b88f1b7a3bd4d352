/*
 * Binds the photo and video loader, forwarding the optional type unchanged.
 */
#include "CLoadPhotoAndVideoDataTask.h"

#include "CProcessLoadPhotoAndVideoTask.h"

CLoadPhotoAndVideoDataTask::CLoadPhotoAndVideoDataTask(Complete complete, std::optional<ERASE_TYPE> keep)
{
    BindLoader<CProcessLoadPhotoAndVideoTask>(complete, keep);
}
