#pragma once

#include "CCtrlEraseDataCallback.h"

// WeChat tasks still to report; set before the tasks are queued.
extern std::atomic<int> g_nWeChatAttachmentEraseTasks;

// Reports the end of a CEraseWeChatAttachmentDataTask to CTaskCallback::OnEraseWeChatAttachmentDataTask.
class CCtrlEraseWeChatAttachmentDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseWeChatAttachmentDataCallback(Complete complete);

    // The number of per-account tasks about to be queued.
    static void setTaskNumber(int count);
};
