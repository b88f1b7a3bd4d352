#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseCalendarDataTask to CTaskCallback::OnEraseCalendarDataTask.
class CCtrlEraseCalendarDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseCalendarDataCallback(Complete complete);
};
