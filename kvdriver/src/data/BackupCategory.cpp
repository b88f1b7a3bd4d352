/*
 * Runs the loads and erases of one backup category as tasks on its device. A load copies the
 * device's backup and passes its records to the derived manager's build function under m_mutex. An
 * erase waits, asks for a failure code, turns the items into keys under m_mutex, and then takes
 * those keys out of the backup and out of the device's data. The lock is released before either
 * copy changes.
 */
#include "BackupCategory.h"

#include "LoadTask.h"
#include "ReportParam.h"
#include "SimDevice.h"
#include "Trace.h"

namespace kvsim
{
BackupCategory::BackupCategory(SimDevice* device, const QString& name, Failure failure)
    : m_device(device), m_name(name), m_failure(std::move(failure))
{
}

QString BackupCategory::owner() const
{
    return QStringLiteral("p%1-%2").arg(m_device->generation()).arg(m_device->index());
}

// The category owns the task through m_loads and hands out a bare pointer. When the vector grows
// it moves the unique_ptrs, not the tasks, so pointers returned earlier stay valid.
ITask* BackupCategory::loadTask(const QString& call, std::function<void(const DataModel&)> build)
{
    Trace::add(QStringLiteral("%1 %2 %3").arg(call, m_device->tag(), m_name).toStdString());
    const QString name = call + QLatin1Char(' ') + m_name;
    auto task = std::make_unique<LoadTask>(m_device, name, [this, build]() {
        // Without a backup, build gets the model of a default DeviceData, so ChatStore::build
        // still runs and drops the items of the previous load.
        const DeviceData backup = m_device->hasBackup() ? m_device->backup() : DeviceData();
        std::lock_guard<std::mutex> lock(m_mutex);
        build(backup.model());
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loads.push_back(std::move(task));
    return m_loads.back().get();
}

ITask* BackupCategory::erase(const QString& call, CCallBack* callback, int count,
                             std::function<bool(const DataModel&, KeySet&)> resolve,
                             std::function<void(DataModel&, const KeySet&)> remove, bool charge)
{
    traceCall(call, count);
    const QString name = call + QLatin1Char(' ') + m_name;
    return m_device->adopt(new DataOperation(m_device, name, callback, [this, resolve, remove, charge](DataOperation& op) {
        const DeviceData current = m_device->data();
        if (!op.pause(current.model().eraseMs)) {
            op.end(eNotifyFailed, asParam(kErrorDeviceGone), 0);
            return;
        }
        // Asked before resolve, so a failed erase has not yet taken any handle and the same items
        // can be named again.
        const qint64 failure = m_failure(current.model());
        if (failure != 0) {
            op.end(eNotifyFailed, asParam(failure), 0);
            return;
        }
        KeySet keys;
        bool change = false;
        {
            // The records the program was shown are those of the backup.
            const DeviceData backup = m_device->hasBackup() ? m_device->backup() : current;
            std::lock_guard<std::mutex> lock(m_mutex);
            change = resolve(backup.model(), keys);
        }
        if (change)
        {
            // The backup the program reads, and the device a restore gives it back to.
            m_device->changeBackup([this, &remove, &keys, charge](DeviceData& data) {
                // Charging comes before removal because bytesOf counts records that must still be
                // in the model.
                if (charge)
                    chargeIn(data.edit(), keys);
                remove(data.edit(), keys);
            });
            m_device->changeData([this, &remove, &keys, charge](DeviceData& data, qint64& usedBytes) {
                if (charge)
                    usedBytes -= chargeIn(data.edit(), keys);
                remove(data.edit(), keys);
            });
        }
        // Counts keys, not the items named: in ChatStore::eraseDeleted one deleted message with
        // two attachments adds 3. When nothing resolves, the erase still ends as finished, with 0.
        op.end(eNotifyFinished, keys.size(), 0);
    }));
}

ITask* BackupCategory::eraseDeletedTask(const QString& call, CCallBack* callback, int count,
                                        std::function<void(const DataModel&, KeySet&)> collect,
                                        std::function<void(const KeySet&)> dropLive,
                                        std::function<void(DataModel&, const KeySet&)> remove)
{
    return erase(call, callback, count,
                 [collect, dropLive](const DataModel& model, KeySet& keys) {
                     collect(model, keys);
                     dropLive(keys);
                     return !keys.empty();
                 },
                 std::move(remove), !m_chargedApp.empty());
}

// Call this before eraseDeletedTask, which looks at m_chargedApp when the erase is created, not
// when it runs.
void BackupCategory::chargeApp(const std::string& appName, std::function<qint64(const DataModel&, const KeySet&)> bytesOf)
{
    m_chargedApp = appName;
    m_bytesOf = std::move(bytesOf);
}

qint64 BackupCategory::chargeIn(DataModel& model, const KeySet& keys) const
{
    const qint64 bytes = m_bytesOf ? m_bytesOf(model, keys) : 0;
    for (AppRec& app : model.apps.items) {
        if (app.name != m_chargedApp)
            continue;
        // Takes no more than the app holds: 500 bytes against a dataSize of 300 takes 300 and
        // leaves 0. The caller lowers usedBytes by this same amount, so both figures move
        // together.
        const qint64 taken = std::min(bytes, std::max<qint64>(0, app.dataSize));
        app.dataSize -= taken;
        return taken;
    }
    return 0;
}

void BackupCategory::traceCall(const QString& call, int count) const
{
    Trace::add(QStringLiteral("%1 %2 %3 %4").arg(call, m_device->tag(), m_name).arg(count).toStdString());
}

void BackupCategory::ignored(const QString& call, const void* address) const
{
    Trace::add(QStringLiteral("Ignored %1 %2 %3 0x%4")
                   .arg(m_device->tag(), m_name, call)
                   .arg(quintptr(address), 0, 16)
                   .toStdString());
}
} // namespace kvsim
