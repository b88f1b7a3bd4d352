#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseVoiceMemoDataTask to CTaskCallback::OnEraseVoiceMemoDataTask.
class CCtrlEraseVoiceMemoDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseVoiceMemoDataCallback(Complete complete);
};
