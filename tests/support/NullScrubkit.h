/*
 * Gives fixed answers and holds no state, so calls may come in any order and number. The getters
 * return -1 without writing through their out pointer, so a caller that reads it afterwards finds
 * whatever it held before the call. The yes-or-no queries answer false.
 */
#pragma once

#include "kvdriver.h"

// A device interface that offers nothing: every getter gives null and every
// operation fails to start. Header only; the tests that use it link the
// driver's headers.
class NullScrubkit : public IPhoneScrubkit
{
public:
    // The callback is dropped unused, so nothing is reported through it.
    ITask* Connect(CCallBack*) override { return nullptr; }
    int GetDeviceInfo(IOS_DEVICE_INFO**) override { return -1; }
    int GetBackupDevData(IBackupDevData**) override { return -1; }
    int GetRestoreDevData(IRestoreDevData**) override { return -1; }
    int GetEraseAllData(IEraseAllData**) override { return -1; }
    int GetFillData(IFillData**) override { return -1; }
    int GetBackupDataManager(IBackupDataManager**) override { return -1; }
    bool findMyiPhoneIsOpen() override { return false; }
    bool IsBackupEncrypted() override { return false; }
    bool needInputPassword() override { return false; }
    int GetDeviceDetailInfo(IOS_DEVICE_INFO**) override { return -1; }
    int GetTempFileCleaner(IJunkCleaner**) override { return -1; }
    int GetLargeFileCleaner(IFileCleaner**) override { return -1; }
    int GetAppManager(IAppManager**) override { return -1; }
    int GetUserStorageCleaner(IJunkCleaner**) override { return -1; }
    int GetPhotoCacheCleaner(IJunkCleaner**) override { return -1; }
    int GetDownloadTempCleaner(IJunkCleaner**) override { return -1; }
    int GetCrashLogCleaner(IJunkCleaner**) override { return -1; }
    int GetiTunesCacheCleaner(IJunkCleaner**) override { return -1; }
    int GetPhotoExporter(IFileCleaner**) override { return -1; }
    int GetPhotoCompressor(IFileCleaner**) override { return -1; }
    // Returns 0, unlike the getters' -1, and does nothing with the string.
    int DecryptBackup(std::string) override { return 0; }
};
