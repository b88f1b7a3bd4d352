#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseWhatsAppAttachmentDataTask to CTaskCallback::OnEraseWhatsAppAttachmentDataTask.
class CCtrlEraseWhatsAppAttachmentDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseWhatsAppAttachmentDataCallback(Complete complete);
};
