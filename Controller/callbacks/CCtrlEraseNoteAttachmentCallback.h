#pragma once

#include "CCtrlEraseDataCallback.h"

// Reports the end of a CEraseNoteAttachmentTask to CTaskCallback::OnEraseNoteAttachmentTask.
class CCtrlEraseNoteAttachmentCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseNoteAttachmentCallback(Complete complete);
};
