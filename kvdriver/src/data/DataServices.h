#pragma once

namespace kvsim
{
class SimDevice;
}

class IAppManager;
class IBackupDataManager;
class IFileCleaner;
class IJunkCleaner;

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

    IBackupDataManager* backupDataManager();
    IJunkCleaner* junkCleaner(JunkKind kind);
    IFileCleaner* fileCleaner(FileKind kind);
    IAppManager* appManager();

private:
    SimDevice* m_device;
};
} // namespace kvsim
