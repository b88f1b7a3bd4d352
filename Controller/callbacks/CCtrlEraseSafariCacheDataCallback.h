#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseSafariCacheDataTask to CTaskCallback::OnEraseSafariCacheDataTask.
class CCtrlEraseSafariCacheDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseSafariCacheDataCallback(Complete complete);
};
