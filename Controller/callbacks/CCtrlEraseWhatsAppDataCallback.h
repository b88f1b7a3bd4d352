#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseWhatsAppDataTask to CTaskCallback::OnEraseWhatsAppDataTask.
class CCtrlEraseWhatsAppDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseWhatsAppDataCallback(Complete complete);
};
