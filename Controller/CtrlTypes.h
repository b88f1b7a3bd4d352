#pragma once

// Values the pages exchange with the controller. Nothing here depends on the
// device driver's headers.

// Which records an erase or a chat load works on.
enum ERASE_TYPE
{
    eEraseTypeDeleted = 0, // records deleted on the device, still in the backup
    eEraseTypePrivate = 1  // records that still exist on the device
};

// The long operations CController::CancelTask can stop.
enum ENTaskType
{
    eTaskBackup = 0,
    eTaskRestore = 1,
    eTaskFill = 2
};

// One-click scan kinds and clean codes; scans are requested with 1 (junk),
// 2, 4, 8, 16 or 31 (everything).
enum ONE_KEY_TASK_FLAG
{
    eScanRequestJunk = 0x1,
    eScanTempFiles = 0x2,
    eScanRequestPhotos = 0x4,
    eScanLargeFiles = 0x8,
    eScanApps = 0x10,
    eScanUserStorage = 0x20,
    eScanPhotoCaches = 0x40,
    eScanDownloadTemp = 0x80,
    eScanCrashLogs = 0x100,
    eScanItunesCaches = 0x200,
    eScanPhotos = 0x400,
    eScanCompressPhotos = 0x800,
    eActionExport = 0x1000,
    eActionExportDelete = 0x2000,
    eScanRequestAll = 0x1f
};

// The four phases of Erase All Data.
enum ERASE_TASK_FLAG
{
    eEraseAllStep1 = 1,
    eEraseAllStep2 = 2,
    eEraseAllStep3 = 4,
    eEraseAllStep4 = 8
};

// Restore types of CController::PostRestoreDevDataTask.
enum RESTORE_TYPE
{
    eRestoreAfterEraseAll = 0,
    eRestoreAfterEraseItems = 1
};

// The state signalConnToDev carries.
enum DeviceState
{
    eDisconnected = 0,
    eConnecting = 1,
    eNeedTrust = 2,
    eConnectSuccess = 3,
    eInvalidDevice = 4
};

// How a category erase, Erase All phase, backup, restore or fill ended when
// the controller reports the end itself: the driver's codes for "finished"
// and "failed", and the error code of an operation that could not be started
// on the device (a missing device, category or account).
enum TaskEndCode
{
    eTaskEndFailed = 3,
    eTaskEndFinished = 14,
    eTaskErrorNotStarted = -1
};

// The clean code a one-click clean without app reports at its end, and the
// one of a clean that was cancelled (what it did came with its reports).
constexpr int kOneKeyCleanDone = 3599;
constexpr int kOneKeyCleanStopped = 3598;

// Crash logs count as junk that can be freed only from this total on (5 MiB).
constexpr unsigned long long kCrashLogThreshold = 0x500000;
