#include "BackupCategory.h"

#include "LoadTask.h"
#include "SimDevice.h"
#include "Trace.h"

namespace kvsim
{
namespace {
unsigned long long asParam(qint64 code)
{
    return static_cast<unsigned long long>(code);
}
} // namespace

BackupCategory::BackupCategory(SimDevice* device, const QString& name, Failure failure)
    : m_device(device), m_name(name), m_failure(std::move(failure))
{
}

QString BackupCategory::owner() const
{
    return QStringLiteral("p%1-%2").arg(m_device->generation()).arg(m_device->index());
}

ITask* BackupCategory::loadTask(const QString& call, std::function<void(const DataModel&)> build)
{
    Trace::add(QStringLiteral("%1 %2 %3").arg(call, m_device->tag(), m_name).toStdString());
    const QString name = call + QLatin1Char(' ') + m_name;
    auto task = std::make_unique<LoadTask>(m_device, name, [this, build]() {
        const DeviceData backup = m_device->hasBackup() ? m_device->backup() : DeviceData();
        std::lock_guard<std::mutex> lock(m_mutex);
        build(backup.model());
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loads.push_back(std::move(task));
    return m_loads.back().get();
}

ITask* BackupCategory::erase(const QString& call, CCallBack* callback, int count,
                             std::function<bool(KeySet&)> resolve,
                             std::function<void(DataModel&, const KeySet&)> remove)
{
    Trace::add(QStringLiteral("%1 %2 %3 %4").arg(call, m_device->tag(), m_name).arg(count).toStdString());
    const QString name = call + QLatin1Char(' ') + m_name;
    return m_device->adopt(new DataOperation(m_device, name, callback, [this, resolve, remove](DataOperation& op) {
        const DeviceData current = m_device->data();
        if (!op.pause(current.model().eraseMs)) {
            op.end(eNotifyFailed, asParam(kErrorDeviceGone), 0);
            return;
        }
        const qint64 failure = m_failure(current.model());
        if (failure != 0) {
            op.end(eNotifyFailed, asParam(failure), 0);
            return;
        }
        KeySet keys;
        bool change = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            change = resolve(keys);
        }
        if (change)
        {
            // The backup the program reads, and the device a restore gives it back to.
            m_device->changeBackup([&remove, &keys](DeviceData& data) { remove(data.edit(), keys); });
            m_device->changeData([&remove, &keys](DeviceData& data, qint64&) { remove(data.edit(), keys); });
        }
        op.end(eNotifyFinished, keys.size(), 0);
    }));
}

ITask* BackupCategory::eraseAllTask(const QString& call, CCallBack* callback, std::function<void()> clearLive,
                                    std::function<void(DataModel&)> clear)
{
    return erase(call, callback, 0,
                 [clearLive](KeySet&) {
                     clearLive();
                     return true;
                 },
                 [clear](DataModel& model, const KeySet&) { clear(model); });
}

void BackupCategory::ignored(const QString& call, const void* address) const
{
    Trace::add(QStringLiteral("Ignored %1 %2 %3 0x%4")
                   .arg(m_device->tag(), m_name, call)
                   .arg(quintptr(address), 0, 16)
                   .toStdString());
}
} // namespace kvsim
