/*
 * Erases the listed attachments of one WeChat account for the private type; any other type just
 * reports a finished end.
 */
#include "CEraseWeChatAttachmentDataTask.h"

#include "CCtrlEraseWeChatAttachmentDataCallback.h"

CEraseWeChatAttachmentDataTask::CEraseWeChatAttachmentDataTask(ERASE_TYPE type, unsigned long long accountId, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseWeChatAttachmentDataCallback(complete));
    auto* account = reinterpret_cast<IWechat*>(static_cast<quintptr>(accountId));
    // Tested before the account and device, so this end is reported even when either is absent.
    if (type != eEraseTypePrivate) {
        // Deleted attachment messages have no erase of their own: nothing to do.
        SetNotStartedReport([callback] { callback->ReportEnd(eTaskEndFinished, 0); });
        return;
    }
    // A zero accountId gives a null account and binds nothing.
    if (account && CurrentDevice())
        BindITask(account->EraseAttachments(ToItems<IWechat>(ids), callback));
}
