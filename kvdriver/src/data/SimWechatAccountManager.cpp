/*
 * Loads the list of WeChat accounts from the backup and hands them out by index.
 * LoadWechatAccountData only prepares a task; its body refills m_accounts from the objects in
 * m_known, and m_mutex guards the lists between that body and the callers.
 */
#include "SimWechatAccountManager.h"

#include "LoadTask.h"
#include "SimDevice.h"
#include "SimWechatAccount.h"
#include "Trace.h"

namespace kvsim
{
SimWechatAccountManager::SimWechatAccountManager(SimDevice* device) : m_device(device)
{
}

// Defined here because the header only declares LoadTask and SimWechatAccount, which the
// unique_ptr members need complete to destroy.
SimWechatAccountManager::~SimWechatAccountManager() = default;

ITask* SimWechatAccountManager::LoadWechatAccountData(int)
{
    Trace::add(QStringLiteral("LoadWechatAccountData %1").arg(m_device->tag()).toStdString());
    auto task = std::make_unique<LoadTask>(m_device, QStringLiteral("LoadWechatAccountData"), [this]() {
        // Without a backup an empty model is read, so the account list ends up empty.
        const DeviceData backup = m_device->hasBackup() ? m_device->backup() : DeviceData();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_accounts.clear();
        for (const AccountRec& record : backup.model().wechat.items) {
            SimWechatAccount* account = nullptr;
            for (auto& known : m_known) {
                if (known.first == record.key)
                    account = known.second.get();
            }
            // If account 7 was loaded before and 9 is new, 7 keeps its object and only 9 gets one.
            if (!account) {
                m_known.emplace_back(record.key, std::make_unique<SimWechatAccount>(m_device, record.key));
                account = m_known.back().second.get();
            }
            m_accounts.push_back(account);
        }
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    // The manager keeps the task, so the returned pointer is not the caller's to delete.
    m_loads.push_back(std::move(task));
    return m_loads.back().get();
}

int SimWechatAccountManager::GetCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_accounts.size());
}

IWechat* SimWechatAccountManager::GetAccount(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index >= 0 && index < int(m_accounts.size()) ? m_accounts[std::size_t(index)] : nullptr;
}
} // namespace kvsim
