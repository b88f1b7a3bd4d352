#pragma once

#include "CCtrlEraseDataCallback.h"

// WeChat tasks still to report; set before the tasks are queued.
extern std::atomic<int> g_nWeChatEraseTasks;

// Reports the end of a CEraseWeChatDataTask to CTaskCallback::OnEraseWeChatDataTask.
class CCtrlEraseWeChatDataCallback : public CCtrlEraseDataCallback
{
public:
    explicit CCtrlEraseWeChatDataCallback(Complete complete);

    // The number of per-account tasks about to be queued.
    static void setTaskNumber(int count);
};
