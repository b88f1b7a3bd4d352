#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseSMSAttachmentTask to CTaskCallback::OnEraseSMSAttachmentTask.
class CCtrlEraseSMSAttachmentCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseSMSAttachmentCallback(Complete complete);
};
