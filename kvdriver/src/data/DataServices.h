#pragma once

#include "DataOperation.h"
#include "DeviceData.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace kvsim
{
class SimDevice;
class SimAppManager;
class SimBackupData;
class SimFileCleaner;
class SimJunkCleaner;
}

class CCallBack;
class IAppManager;
class IBackupDataManager;
class IFileCleaner;
class IJunkCleaner;
class ITask;

namespace kvsim
{
// The services of a device that work on its data: the backup's data, the
// one-click cleaners and the app manager. A null result: not offered.
class DataServices
{
public:
    enum JunkKind { TempFiles, UserStorage, PhotoCaches, DownloadTemp, CrashLogs, ItunesCaches };
    enum FileKind { LargeFiles, PhotoExport, PhotoCompress };

    explicit DataServices(SimDevice* device);
    ~DataServices();

    IBackupDataManager* backupDataManager();
    IJunkCleaner* junkCleaner(JunkKind kind);
    IFileCleaner* fileCleaner(FileKind kind);
    IAppManager* appManager();

    // A one-click scan of one kind: the items source gives, each reported
    // as 17; the device may be locked (20 until 256 or 512) or the scan
    // given up (2) as the profile says; one end report (14) in any case.
    template <class Record>
    ITask* scanTask(const QString& kind, CCallBack* callback,
                    std::function<std::vector<Record>(const DataModel&)> items)
    {
        auto found = std::make_shared<std::vector<Record>>();
        return scan(kind, callback,
                    [found, items](const DataModel& model) {
                        *found = items(model);
                        return found->size();
                    },
                    [found](std::size_t index) -> void* { return &(*found)[index]; });
    }

    // An operation of the device; kept until the library is unloaded.
    ITask* makeOperation(const QString& name, CCallBack* callback, DataOperation::Body body);
    SimDevice* device() const { return m_device; }

private:
    // collect makes the items and gives their number; item gives one.
    ITask* scan(const QString& kind, CCallBack* callback, std::function<std::size_t(const DataModel&)> collect,
                std::function<void*(std::size_t)> item);
    // The lock and give-up rules; false when the scan has ended.
    bool beginScan(DataOperation& op, const QString& kind, const DataModel& model);

    SimDevice* m_device;
    std::atomic<int> m_scans{0};
    std::unique_ptr<SimBackupData> m_backupData;
    std::array<std::unique_ptr<SimJunkCleaner>, 6> m_junk;
    std::array<std::unique_ptr<SimFileCleaner>, 3> m_files;
    std::unique_ptr<SimAppManager> m_apps;
};
} // namespace kvsim
