/*
 * Ties the WeChat erases, one per account, to a batch of their own, separate from the attachment
 * batch.
 */
#include "CCtrlEraseWeChatDataCallback.h"

#include "CEraseTaskBatch.h"

std::atomic<int> g_nWeChatEraseTasks{1};

namespace {
CEraseTaskBatch& batch()
{
    // Static, so setTaskNumber and every callback reach the same batch.
    static CEraseTaskBatch tasks(g_nWeChatEraseTasks);
    return tasks;
}
} // namespace

CCtrlEraseWeChatDataCallback::CCtrlEraseWeChatDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseWeChatDataCallback", complete, &batch())
{
}

void CCtrlEraseWeChatDataCallback::setTaskNumber(int count)
{
    batch().Start(count);
}
