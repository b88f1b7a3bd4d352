/*
 * Keeps its own counter, apart from the attachment erase, so the ends of one kind never count for
 * the other.
 */
#include "CCtrlEraseWeChatDataCallback.h"

std::atomic<int> g_nWeChatEraseTasks{1};

CCtrlEraseWeChatDataCallback::CCtrlEraseWeChatDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseWeChatDataCallback", complete, &g_nWeChatEraseTasks)
{
}

void CCtrlEraseWeChatDataCallback::setTaskNumber(int count)
{
    g_nWeChatEraseTasks.store(count);
}
