#pragma once

#include "ITask.h"

#include <QString>

#include <atomic>
#include <functional>

namespace kvsim
{
class SimDevice;

// The ITask of a LoadData call: reads the category when run, once.
class LoadTask : public ITask
{
public:
    LoadTask(SimDevice* device, const QString& name, std::function<void()> load);
    virtual ~LoadTask() = default;

    int Run() override;

private:
    SimDevice* m_device;
    QString m_name;
    std::function<void()> m_load;
    std::atomic<bool> m_started{false};
};
} // namespace kvsim
