/*
 * Turns an attachment handle back into the driver's WeChat message and copies its fields for a
 * page.
 */
#include "WeChatAttachmentReader.h"

#include "CProcessLoadDataTask.h"
#include "WechatData.h"

bool WeChatAttachmentReader::Read(quint64 handle, WeChatAttachmentMessage* out)
{
    if (handle == 0 || !out)
        return false;
    // The handle is the address the loader stored as the message ID, so the driver's object must
    // still exist; only zero is rejected.
    const auto* message = reinterpret_cast<const CWechatMessage*>(quintptr(handle));
    out->nMsgType = message->nMsgType;
    out->llTime = message->llTime;
    out->strContent = CProcessLoadDataTask::Text(message->strContent);
    out->strPath = CProcessLoadDataTask::Text(message->strText8);
    out->strSecondPath = CProcessLoadDataTask::Text(message->strText9);
    out->strSuffix = CProcessLoadDataTask::Text(message->strText7);
    out->bIsChecked = message->nIsChecked != 0;
    out->nIsDeleted = message->nIsDeleted;
    return true;
}
