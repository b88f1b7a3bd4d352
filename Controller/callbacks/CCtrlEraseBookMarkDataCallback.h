#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseBooMarkDataTask to CTaskCallback::OnEraseBookMarkDataTask.
class CCtrlEraseBookMarkDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseBookMarkDataCallback(Complete complete);
};
