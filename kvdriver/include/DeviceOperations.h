#pragma once

class CCallBack;
class ITask;

// The whole-device operations. Each method binds the operation to its
// callback and returns the ITask that runs it (null when it cannot run).

class IBackupDevData
{
public:
    // 73 with the percent, then 25 (param1 the result) or 29 (param1 the code).
    virtual ITask* BackupDevData(CCallBack* callback) = 0;

protected:
    ~IBackupDevData() = default;
};

class IRestoreDevData
{
public:
    // restoreType 0 after Erase All Data, 1 after a selective erase.
    // 75 with the percent, then 27 (the device restarts) or 28 with a code.
    virtual ITask* RestoreDevData(int restoreType, CCallBack* callback) = 0;

protected:
    ~IRestoreDevData() = default;
};

class IEraseAllData
{
public:
    // The four phases end with 35, 33, 34 and 36.
    virtual ITask* EraseAllStep1(CCallBack* callback) = 0;
    virtual ITask* EraseAllStep2(CCallBack* callback) = 0;
    virtual ITask* EraseAllStep3(CCallBack* callback) = 0;
    virtual ITask* EraseAllStep4(CCallBack* callback) = 0;

protected:
    ~IEraseAllData() = default;
};

class IFillData
{
public:
    // One pass: 18 with param1 done and param2 the pass total, then 14.
    virtual ITask* FillData(CCallBack* callback) = 0;

protected:
    ~IFillData() = default;
};
