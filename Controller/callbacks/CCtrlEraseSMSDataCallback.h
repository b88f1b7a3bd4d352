#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseSMSDataTask to CTaskCallback::OnEraseSMSDataTask.
class CCtrlEraseSMSDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseSMSDataCallback(Complete complete);
};
