/*
 * Lists and cleans one kind of junk file on the device. Both tasks capture just the kind number,
 * which picks the list in the device's data and the name of the task. A scan turns that list into
 * file records; a clean walks over a snapshot of it, reports each file and takes the files off the
 * live list in runs, lowering the used space with them. The outcome also depends on settings in
 * the same data: the pause per file, a failure code and space taken at the end.
 */
#include "SimJunkCleaner.h"

#include "DataServices.h"
#include "DriverRecords.h"
#include "SimDevice.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace kvsim
{
SimJunkCleaner::SimJunkCleaner(DataServices* services, int kind) : m_services(services), m_kind(kind)
{
}

CScanFileInfo SimJunkCleaner::FileInfo(const DeviceFileRec& file)
{
    CScanFileInfo info;
    // Only the last part of the path becomes the name, so a/b/c.tmp is shown as c.tmp while
    // strFilePath keeps the whole path.
    info.strFileName = QFileInfo(QString::fromStdString(file.path)).fileName().toStdString();
    info.strFilePath = file.path;
    info.llTime = file.time;
    info.llFileSize = quint64(qMax<qint64>(0, file.size));
    info.nFileIndex = int(file.key);
    return info;
}

ITask* SimJunkCleaner::Scan(CCallBack* callback)
{
    const int kind = m_kind;
    return m_services->scanTask<CScanFileInfo>(
        QLatin1String(DataModel::junkName(kind)), callback, [kind](const DataModel& model) {
            std::vector<CScanFileInfo> found;
            for (const DeviceFileRec& file : model.junk[std::size_t(kind)].items)
                found.push_back(FileInfo(file));
            return found;
        });
}

ITask* SimJunkCleaner::Clean(CCallBack* callback)
{
    const int kind = m_kind;
    const QString name = QStringLiteral("Clean ") + QLatin1String(DataModel::junkName(kind));
    return m_services->makeOperation(name, callback, [kind](DataOperation& op) {
        SimDevice* device = op.device();
        const DeviceData data = device->data();
        // A copy of the list, so removing files from the device's own list does not disturb the
        // loop below.
        const std::vector<DeviceFileRec> files = data.model().junk[std::size_t(kind)].items;
        // A kind whose erase fails: its clean-up removes nothing and fails.
        if (const qint64 failure = data.model().junk[std::size_t(kind)].eraseFailure) {
            // The failing clean still waits one file's time first, and a device lost during that
            // wait is reported instead of the set failure.
            if (!op.pause(data.model().oneClick.itemMs)) {
                op.end(eNotifyFailed, static_cast<unsigned long long>(qint64(kErrorDeviceGone)), 0);
                return;
            }
            op.end(eNotifyFailed, static_cast<unsigned long long>(failure), 0);
            return;
        }
        // Cleaned files leave the device's list in runs of at most an eighth
        // of the list (one file at a time on short lists), so a long clean
        // takes linear time rather than one shift of the list per file.
        QHash<quint64, int> pending;
        int pendingCount = 0;
        std::size_t listSize = files.size();
        // Takes the pending files off the device and starts a new run. The list size is read
        // again, so runs get shorter as the list does: 80 files go first in a run of 10, then,
        // with 70 left, in a run of 8.
        auto removePending = [kind, &pending, &pendingCount, &listSize, device] {
            if (pendingCount == 0)
                return;
            device->changeData([kind, &pending, &listSize](DeviceData& d, qint64& usedBytes) {
                auto& items = d.edit().junk[std::size_t(kind)].items;
                const auto kept = std::remove_if(items.begin(), items.end(), [&](const DeviceFileRec& item) {
                    // Pending keys are counted, not just noted: where two records share a key, one
                    // cleaned file removes one of them. The counts are held by reference, so
                    // copies of the predicate made by the algorithm work on the same ones.
                    const auto it = pending.find(item.key);
                    if (it == pending.end() || it.value() == 0)
                        return false;
                    --it.value();
                    usedBytes -= qMax<qint64>(0, item.size);
                    return true;
                });
                items.erase(kept, items.end());
                listSize = items.size();
            });
            pending.clear();
            pendingCount = 0;
        };
        qint64 freed = 0;
        int done = 0;
        for (const DeviceFileRec& file : files) {
            if (!op.pause(data.model().oneClick.itemMs)) {
                // Files already reported as cleaned leave the device even though the operation
                // ends as failed.
                removePending();
                op.end(eNotifyFailed, static_cast<unsigned long long>(qint64(kErrorDeviceGone)), 0);
                return;
            }
            ++pending[file.key];
            ++done;
            // Nothing stays pending after the last file.
            if (++pendingCount >= int(qMax<std::size_t>(1, listSize / 8)) || done == int(files.size()))
                removePending();
            freed += qMax<qint64>(0, file.size);
            CScanFileInfo info = FileInfo(file);
            if (!op.send(eNotifyProgress, quint64(done), files.size(), &info)) {
                // Stopped: the files cleaned so far are gone.
                removePending();
                break;
            }
        }
        // A clean-up that leaves the device with less room than before.
        const qint64 taken = data.model().oneClick.cleanTakes.value(QLatin1String(DataModel::junkName(kind)));
        if (taken > 0)
            device->changeData([taken](DeviceData&, qint64& usedBytes) { usedBytes += taken; });
        op.end(eNotifyFinished, quint64(freed), quint64(done));
    });
}
} // namespace kvsim
