#pragma once

// Notify codes the driver reports through CCallBack::OnStateChange.
// param1 carries a percentage or an error code, as each code says.
enum CallBackType
{
    eNotifyScanAborted = 2,        // scan given up
    eNotifyFailed = 3,             // operation failed; param1 the error code
    eNotifyFinished = 14,          // connected; one fill pass done; scan or clean done
    eNotifyItemFound = 17,         // one scan result in data
    eNotifyProgress = 18,          // clean or fill progress
    eNotifyDeviceLocked = 20,      // device locked during a scan
    eNotifyTrustRequired = 21,     // the user must trust the computer
    eNotifyBackupDone = 25,        // backup finished; param1 the result
    eNotifyDeviceRestarting = 27,  // restored; the device restarts
    eNotifyRestoreFailed = 28,     // restore failed; param1 the error code
    eNotifyBackupFailed = 29,      // backup failed; param1 the error code
    eNotifyEraseStep2Done = 33,    // Erase All phase 2 done
    eNotifyEraseStep3Done = 34,    // Erase All phase 3 done
    eNotifyEraseStep1Done = 35,    // Erase All phase 1 done
    eNotifyEraseStep4Done = 36,    // Erase All phase 4 done
    eNotifyExportProgress = 71,    // one file exported
    eNotifyBackupProgress = 73,    // backup progress; param1 the percent
    eNotifyRestoreProgress = 75    // restore progress; param1 the percent
};

// Answers of CCallBack::OnStateChange.
enum CallBackAnswer
{
    eCallbackContinue = 0,
    eCallbackCancel = -1,          // the driver stops the operation
    eUnlockConfirmed = 256,        // answers to eNotifyDeviceLocked
    eUnlockDeclined = 512
};

// connectType of CDeviceConnectCallBack::AppleDevCallback.
enum DeviceConnectType
{
    eDeviceArrived = 1,
    eDeviceRemoved = 2             // any value but 1 means removal
};
