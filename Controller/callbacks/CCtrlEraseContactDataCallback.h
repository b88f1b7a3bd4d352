#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseContactDataTask to CTaskCallback::OnEraseContactDataTask.
class CCtrlEraseContactDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseContactDataCallback(Complete complete);
};
