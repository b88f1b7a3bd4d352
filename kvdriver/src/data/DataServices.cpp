/*
 * Builds the data services of one device and runs its one-click scans as operations. A scan passes
 * through makeOperation, which traces it and hands it to the device. When its body runs, it takes
 * a copy of the device's data, lets beginScan settle the connection, give-up and lock rules, then
 * collects the records and reports them one at a time. The count of scans is shared by all scan
 * kinds, so the order in which scans run decides which of them find the device locked.
 */
#include "DataServices.h"

#include "SimAppManager.h"
#include "SimBackupData.h"
#include "SimDevice.h"
#include "SimFileCleaner.h"
#include "SimJunkCleaner.h"
#include "Trace.h"

namespace kvsim
{
namespace {
// Between two questions of a locked device.
const qint64 kLockRepeatMs = 500;
} // namespace

DataServices::DataServices(SimDevice* device)
    : m_device(device), m_backupData(new SimBackupData(device)), m_apps(new SimAppManager(this))
{
    // The array index doubles as the enum value, here and in the loop below. The array sizes 6 and
    // 3 in the header have to follow JunkKind and FileKind when a kind is added, or its look-up
    // gives null.
    for (int kind = 0; kind < int(m_junk.size()); ++kind)
        m_junk[std::size_t(kind)].reset(new SimJunkCleaner(this, kind));
    for (int kind = 0; kind < int(m_files.size()); ++kind)
        m_files[std::size_t(kind)].reset(new SimFileCleaner(this, FileKind(kind)));
}

// Defined here because the unique_ptr members need the complete service types to delete them, and
// the header only declares those types.
DataServices::~DataServices() = default;

IBackupDataManager* DataServices::backupDataManager()
{
    return m_backupData.get();
}

IJunkCleaner* DataServices::junkCleaner(JunkKind kind)
{
    return kind >= 0 && kind < int(m_junk.size()) ? m_junk[std::size_t(kind)].get() : nullptr;
}

IFileCleaner* DataServices::fileCleaner(FileKind kind)
{
    return kind >= 0 && kind < int(m_files.size()) ? m_files[std::size_t(kind)].get() : nullptr;
}

IAppManager* DataServices::appManager()
{
    return m_apps.get();
}

ITask* DataServices::makeOperation(const QString& name, CCallBack* callback, DataOperation::Body body)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // name is not taken for a place marker.
    Trace::add(QStringLiteral("%1 %2").arg(name, m_device->tag()).toStdString());
    // The device takes over the raw pointer; the caller gets it only to use, not to delete.
    return m_device->adopt(new DataOperation(m_device, name, callback, std::move(body)));
}

ITask* DataServices::scan(const QString& kind, CCallBack* callback,
                          std::function<std::size_t(const DataModel&)> collect,
                          std::function<void*(std::size_t)> item)
{
    // The functions and the kind are captured by value because the body is stored in the operation
    // and can outlive this call. The services object is captured as a bare pointer and has to
    // exist for as long as the scan may run.
    return makeOperation(QStringLiteral("Scan ") + kind, callback, [this, kind, collect, item](DataOperation& op) {
        // This copy shares the records and keeps them alive for the whole scan. An edit through
        // another DeviceData copy makes that copy split off, so the total and the settings read
        // here stay the same throughout.
        const DeviceData data = m_device->data();
        if (!beginScan(op, kind, data.model()))
            return;
        // Collecting waits until beginScan has agreed, so a scan that was given up or declined
        // never builds its list. With no records the loop is skipped and the end report carries 0.
        const std::size_t total = collect(data.model());
        std::size_t sent = 0;
        for (; sent < total; ++sent) {
            if (!op.pause(data.model().oneClick.itemMs)) {
                op.end(eNotifyFailed, static_cast<unsigned long long>(qint64(kErrorDeviceGone)), 0);
                return;
            }
            // Items are numbered from 1 in the report but from 0 in the list. If send gives false
            // on the third item, the break leaves sent at 2, and the end report below carries 2
            // rather than 3.
            if (!op.send(eNotifyItemFound, sent + 1, total, item(sent)))
                break;
        }
        op.end(eNotifyFinished, sent, 0);
    });
}

// Each path that returns false has already sent the end report, so the caller has to return
// without sending another. A true result leaves that report to the caller.
bool DataServices::beginScan(DataOperation& op, const QString& kind, const DataModel& model)
{
    if (!m_device->connected()) {
        op.end(eNotifyFailed, static_cast<unsigned long long>(qint64(kErrorDeviceGone)), 0);
        return false;
    }
    if (model.oneClick.aborted.contains(kind)) {
        op.send(eNotifyScanAborted, 0, 0);
        op.end(eNotifyFinished, 0, 0);
        return false;
    }
    // The counter goes up only for scans that got past the connection and give-up checks. With
    // lockedScans at 2, the scans that draw 0 and 1 start locked; the one that draws 2 asks the
    // device itself. The count stands first in the condition so that it advances whatever the
    // device would say.
    const bool locked = m_scans.fetch_add(1) < model.oneClick.lockedScans || m_device->isLocked(false);
    // The flag is not read again inside the loop. Waiting ends with a confirmed or declined
    // answer, a send that gives false, or the device leaving; after any other answer the question
    // is repeated.
    while (locked) {
        const bool goOn = op.send(eNotifyDeviceLocked, 0, 0);
        if (goOn && op.lastAnswer() == eUnlockConfirmed) {
            m_device->unlock();
            break;
        }
        // Declining counts as a normal end with 0 items, not as a failure; only a lost device is
        // reported as failed.
        if (!goOn || op.lastAnswer() == eUnlockDeclined) {
            op.end(eNotifyFinished, 0, 0);
            return false;
        }
        if (!op.pause(kLockRepeatMs)) {
            op.end(eNotifyFailed, static_cast<unsigned long long>(qint64(kErrorDeviceGone)), 0);
            return false;
        }
    }
    return true;
}
} // namespace kvsim
