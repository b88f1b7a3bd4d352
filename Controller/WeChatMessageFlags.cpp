/*
 * Sets or clears the checked mark on the driver's own WeChat messages, using the ids
 * CProcessLoadWeChatTask stored. Returns 0 when the device, account or ids are missing.
 */
#include "WeChatMessageFlags.h"

#include "CController.h"
#include "CCtrlDevManager.h"
#include "WechatData.h"
#include "BackupDataManager.h"
#include "IPhoneScrubkit.h"

#include <vector>

int WeChatMessageFlags::Set(quint64 accountId, const QVector<quint64>& ids, bool checked)
{
    IPhoneScrubkit* device = CController::GetInstance()->GetDevManager()->GetDeviceFromList(0).pIDevice;
    if (!device || accountId == 0 || ids.isEmpty())
        return 0;
    IBackupDataManager* backup = nullptr;
    device->GetBackupDataManager(&backup);
    IWechatAccountManager* manager = nullptr;
    if (backup)
        backup->GetWechatAccoutManager(&manager);
    if (!manager)
        return 0;
    IWechat* account = nullptr;
    const int count = manager->GetCount();
    // The account id is compared with the addresses of the current accounts, not cast back, so an
    // id that matches none ends the call. Zero was refused above, so a null candidate cannot
    // match.
    for (int i = 0; i < count && !account; ++i) {
        IWechat* candidate = manager->GetAccount(i);
        if (quint64(reinterpret_cast<quintptr>(candidate)) == accountId)
            account = candidate;
    }
    if (!account)
        return 0;
    std::vector<CWechatMessage*> items;
    items.reserve(std::size_t(ids.size()));
    // Message ids are cast straight back to pointers, so they must come from messages the driver
    // still holds.
    for (quint64 id : ids) {
        if (id != 0)
            items.push_back(reinterpret_cast<CWechatMessage*>(quintptr(id)));
    }
    return items.empty() ? 0 : account->SetMessagesChecked(items, checked ? 1 : 0);
}
