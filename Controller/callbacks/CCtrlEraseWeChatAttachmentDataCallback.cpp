/*
 * Ties the WeChat attachment erases, one per account, to one batch, so that the page hears a
 * single end for all of them.
 */
#include "CCtrlEraseWeChatAttachmentDataCallback.h"

#include "CEraseTaskBatch.h"

std::atomic<int> g_nWeChatAttachmentEraseTasks{1};

namespace {
CEraseTaskBatch& batch()
{
    // Built on first use and shared by every callback of this class.
    static CEraseTaskBatch tasks(g_nWeChatAttachmentEraseTasks);
    return tasks;
}
} // namespace

CCtrlEraseWeChatAttachmentDataCallback::CCtrlEraseWeChatAttachmentDataCallback(Complete complete)
    : CCtrlEraseDataCallback("CCtrlEraseWeChatAttachmentDataCallback", complete, &batch())
{
}

void CCtrlEraseWeChatAttachmentDataCallback::setTaskNumber(int count)
{
    batch().Start(count);
}
