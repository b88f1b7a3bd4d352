#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseSafariHistoryDataTask to CTaskCallback::OnEraseSafariHistoryDataTask.
class CCtrlEraseSafariHistoryDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseSafariHistoryDataCallback(Complete complete);
};
