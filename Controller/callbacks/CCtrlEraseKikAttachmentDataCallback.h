#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseKikAttachmentDataTask to CTaskCallback::OnEraseKikAttachmentDataTask.
class CCtrlEraseKikAttachmentDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseKikAttachmentDataCallback(Complete complete);
};
