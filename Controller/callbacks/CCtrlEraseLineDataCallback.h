#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseLineDataTask to CTaskCallback::OnEraseLineDataTask.
class CCtrlEraseLineDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseLineDataCallback(Complete complete);
};
