#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CErasePhotoAndVideoDataTask to CTaskCallback::OnErasePhotoAndVideoDataTask.
class CCtrlErasePhotoAndVideoDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlErasePhotoAndVideoDataCallback(Complete complete);
};
