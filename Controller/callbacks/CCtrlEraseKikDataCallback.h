#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseKikDataTask to CTaskCallback::OnEraseKikDataTask.
class CCtrlEraseKikDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseKikDataCallback(Complete complete);
};
