#include "SimJunkCleaner.h"

#include "DataServices.h"
#include "DriverRecords.h"
#include "SimDevice.h"

#include <QFileInfo>

namespace kvsim
{
SimJunkCleaner::SimJunkCleaner(DataServices* services, int kind) : m_services(services), m_kind(kind)
{
}

CScanFileInfo SimJunkCleaner::FileInfo(const DeviceFileRec& file)
{
    CScanFileInfo info;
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
        const std::vector<DeviceFileRec> files = data.model().junk[std::size_t(kind)].items;
        qint64 freed = 0;
        int done = 0;
        for (const DeviceFileRec& file : files) {
            if (!op.pause(data.model().oneClick.itemMs)) {
                op.end(eNotifyFailed, static_cast<unsigned long long>(qint64(kErrorDeviceGone)), 0);
                return;
            }
            device->changeData([kind, &file](DeviceData& d, qint64& usedBytes) {
                auto& items = d.edit().junk[std::size_t(kind)].items;
                for (auto it = items.begin(); it != items.end(); ++it) {
                    if (it->key == file.key) {
                        items.erase(it);
                        usedBytes -= qMax<qint64>(0, file.size);
                        break;
                    }
                }
            });
            freed += qMax<qint64>(0, file.size);
            ++done;
            CScanFileInfo info = FileInfo(file);
            if (!op.send(eNotifyProgress, quint64(done), files.size(), &info))
                break;
        }
        // A clean-up that leaves the device with less room than before.
        const qint64 taken = data.model().oneClick.cleanTakes.value(QLatin1String(DataModel::junkName(kind)));
        if (taken > 0)
            device->changeData([taken](DeviceData&, qint64& usedBytes) { usedBytes += taken; });
        op.end(eNotifyFinished, quint64(freed), quint64(done));
    });
}
} // namespace kvsim
