#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseCallLogDataTask to CTaskCallback::OnEraseCallLogDataTask.
class CCtrlEraseCallLogDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseCallLogDataCallback(Complete complete);
};
