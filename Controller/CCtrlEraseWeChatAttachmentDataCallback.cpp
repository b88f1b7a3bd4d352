/*
 * One counter serves all WeChat attachment erase callbacks, so setTaskNumber must run before the
 * first task reports; it starts at 1, enough for a lone task.
 */
#include "CCtrlEraseWeChatAttachmentDataCallback.h"

std::atomic<int> g_nWeChatAttachmentEraseTasks{1};

CCtrlEraseWeChatAttachmentDataCallback::CCtrlEraseWeChatAttachmentDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseWeChatAttachmentDataCallback", complete, &g_nWeChatAttachmentEraseTasks)
{
}

void CCtrlEraseWeChatAttachmentDataCallback::setTaskNumber(int count)
{
    g_nWeChatAttachmentEraseTasks.store(count);
}
