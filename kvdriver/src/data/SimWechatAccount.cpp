/*
 * Ties a chat store to one WeChat account, found by its key at each access instead of being held
 * by address, and passes attachment erases on as message erases.
 */
#include "SimWechatAccount.h"

namespace kvsim
{
namespace {
// Serves the const and the mutable model alike, the return type following the constness. The
// front() in decltype is never evaluated, so an empty account list is fine.
template <class M>
auto threadsOf(M& model, quint64 accountKey) -> decltype(&model.wechat.items.front().threads)
{
    for (auto& account : model.wechat.items) {
        if (account.key == accountKey)
            return &account.threads;
    }
    // An account missing from this model gives null, not an empty list.
    return nullptr;
}
} // namespace

SimWechatAccount::SimWechatAccount(SimDevice* device, quint64 accountKey)
    : ChatStore<WechatTraits>(device, QStringLiteral("wechat%1").arg(accountKey),
                              {[accountKey](const DataModel& m) { return threadsOf(m, accountKey); },
                               [accountKey](DataModel& m) { return threadsOf(m, accountKey); }},
                              [](const DataModel& m) { return m.wechat.eraseFailure; })
{
}

ITask* SimWechatAccount::EraseAttachments(std::vector<IWechat*> items, CCallBack* callback)
{
    // The handles are those of attachment messages, passed as IWechat*.
    std::vector<const CWechatMessage*> messages;
    messages.reserve(items.size());
    for (IWechat* item : items)
        messages.push_back(reinterpret_cast<const CWechatMessage*>(item));
    return eraseMessages(QStringLiteral("EraseAttachments"), messages, callback);
}
} // namespace kvsim
