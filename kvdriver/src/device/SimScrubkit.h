/*
 * Declares the interface object through which a program reaches one device's details, operations
 * and cleaners. It holds no device state of its own: its methods go through m_device, so answers
 * follow the device as it changes.
 */
#pragma once

#include "IPhoneScrubkit.h"

#include <QString>

namespace kvsim
{
// Only declared, because SimDevice.h includes this header and holds a SimScrubkit by value.
class SimDevice;

// The device interface of one simulated device.
class SimScrubkit : public IPhoneScrubkit
{
public:
    explicit SimScrubkit(SimDevice* device);
    virtual ~SimScrubkit() = default;

    ITask* Connect(CCallBack* callback) override;

    int GetDeviceInfo(IOS_DEVICE_INFO** out) override;
    int GetBackupDevData(IBackupDevData** out) override;
    int GetRestoreDevData(IRestoreDevData** out) override;
    int GetEraseAllData(IEraseAllData** out) override;
    int GetFillData(IFillData** out) override;
    int GetBackupDataManager(IBackupDataManager** out) override;

    bool findMyiPhoneIsOpen() override;
    bool IsBackupEncrypted() override;
    bool needInputPassword() override;

    int GetDeviceDetailInfo(IOS_DEVICE_INFO** out) override;

    int GetTempFileCleaner(IJunkCleaner** out) override;
    int GetLargeFileCleaner(IFileCleaner** out) override;
    int GetAppManager(IAppManager** out) override;
    int GetUserStorageCleaner(IJunkCleaner** out) override;
    int GetPhotoCacheCleaner(IJunkCleaner** out) override;
    int GetDownloadTempCleaner(IJunkCleaner** out) override;
    int GetCrashLogCleaner(IJunkCleaner** out) override;
    int GetiTunesCacheCleaner(IJunkCleaner** out) override;
    int GetPhotoExporter(IFileCleaner** out) override;
    int GetPhotoCompressor(IFileCleaner** out) override;

    int DecryptBackup(std::string password) override;

private:
    // Const, so that queries and getters alike can use it; an empty result means that the call has
    // no answer to record.
    void trace(const char* call, const QString& result = QString()) const;

    // Not owned: the device contains this object and so lives at least as long.
    SimDevice* m_device;
};
} // namespace kvsim
