#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseViberDataTask to CTaskCallback::OnEraseViberDataTask.
class CCtrlEraseViberDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseViberDataCallback(Complete complete);
};
