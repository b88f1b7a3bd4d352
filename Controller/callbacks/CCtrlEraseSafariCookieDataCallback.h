#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseSafariCookieDataTask to CTaskCallback::OnEraseSafariCookieDataTask.
class CCtrlEraseSafariCookieDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseSafariCookieDataCallback(Complete complete);
};
