#pragma once

#include <string>

class CCallBack;
class IAppManager;
class IBackupDataManager;
class IBackupDevData;
class IEraseAllData;
class IFileCleaner;
class IFillData;
class IJunkCleaner;
class IRestoreDevData;
class ITask;
struct IOS_DEVICE_INFO;

// The interface of one connected device. Getters take an out pointer that
// the caller presets to null, return 0 on success, and hand out objects
// that stay the driver's. The queries answer at once on any thread.
class IPhoneScrubkit
{
public:
    // Exactly one report: 14 ready, 21 trust needed, another code invalid.
    virtual ITask* Connect(CCallBack* callback) = 0;

    virtual int GetDeviceInfo(IOS_DEVICE_INFO** out) = 0;
    virtual int GetBackupDevData(IBackupDevData** out) = 0;
    virtual int GetRestoreDevData(IRestoreDevData** out) = 0;
    virtual int GetEraseAllData(IEraseAllData** out) = 0;
    virtual int GetFillData(IFillData** out) = 0;
    virtual int GetBackupDataManager(IBackupDataManager** out) = 0;

    virtual bool findMyiPhoneIsOpen() = 0;
    virtual bool IsBackupEncrypted() = 0;   // false once DecryptBackup succeeded
    virtual bool needInputPassword() = 0;   // true while the passcode is needed

    virtual int GetDeviceDetailInfo(IOS_DEVICE_INFO** out) = 0;

    virtual int GetTempFileCleaner(IJunkCleaner** out) = 0;
    virtual int GetLargeFileCleaner(IFileCleaner** out) = 0;
    virtual int GetAppManager(IAppManager** out) = 0;
    virtual int GetUserStorageCleaner(IJunkCleaner** out) = 0;
    virtual int GetPhotoCacheCleaner(IJunkCleaner** out) = 0;
    virtual int GetDownloadTempCleaner(IJunkCleaner** out) = 0;
    virtual int GetCrashLogCleaner(IJunkCleaner** out) = 0;
    virtual int GetiTunesCacheCleaner(IJunkCleaner** out) = 0;
    virtual int GetPhotoExporter(IFileCleaner** out) = 0;
    virtual int GetPhotoCompressor(IFileCleaner** out) = 0;

    // password in UTF-8; nonzero when it opens the encrypted backup.
    virtual int DecryptBackup(std::string password) = 0;

protected:
    ~IPhoneScrubkit() = default;
};
