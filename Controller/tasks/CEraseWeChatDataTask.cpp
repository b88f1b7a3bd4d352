/*
 * Erases threads of one WeChat account, calling the account object directly instead of a category
 * manager.
 */
#include "CEraseWeChatDataTask.h"

#include "CCtrlEraseWeChatDataCallback.h"

CEraseWeChatDataTask::CEraseWeChatDataTask(ERASE_TYPE type, unsigned long long accountId, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseWeChatDataCallback(complete));
    auto* account = reinterpret_cast<IWechat*>(static_cast<quintptr>(accountId));
    // The account comes from an id, so the device has to be checked separately here.
    if (!account || !CurrentDevice())
        return;
    BindITask(type == eEraseTypePrivate
                  ? account->EraseItems(ToItems<IWechatThread>(ids), callback)
                  : account->EraseAll(callback));
}
