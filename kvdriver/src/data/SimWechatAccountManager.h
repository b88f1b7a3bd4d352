#pragma once

#include "LiveItems.h"
#include "WechatData.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace kvsim
{
class LoadTask;
class SimDevice;

// The WeChat accounts of the backup. An account keeps its object while the
// accounts are loaded again, so a handle the program holds stays usable.
class SimWechatAccountManager : public IWechatAccountManager
{
public:
    explicit SimWechatAccountManager(SimDevice* device);
    virtual ~SimWechatAccountManager();

    ITask* LoadWechatAccountData(int flags) override;
    int GetCount() override;
    IWechat* GetAccount(int index) override;

private:
    SimDevice* m_device;
    std::mutex m_mutex;
    std::vector<IWechat*> m_accounts;
    std::vector<std::pair<quint64, std::unique_ptr<class SimWechatAccount>>> m_known;
    std::vector<std::unique_ptr<LoadTask>> m_loads;
};
} // namespace kvsim
