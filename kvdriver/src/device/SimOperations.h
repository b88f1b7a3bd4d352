/*
 * Declares one object that serves four operation interfaces for a device, with a shared private
 * factory behind them.
 */
#pragma once

#include "DeviceOperations.h"

namespace kvsim
{
// Only declared, because SimDevice.h includes this header to hold a SimOperations by value.
class SimDevice;

// Hands out the whole-device operations of one device.
class SimOperations : public IBackupDevData, public IRestoreDevData, public IEraseAllData,
                      public IFillData
{
public:
    explicit SimOperations(SimDevice* device);
    virtual ~SimOperations() = default;

    ITask* BackupDevData(CCallBack* callback) override;
    ITask* RestoreDevData(int restoreType, CCallBack* callback) override;
    ITask* EraseAllStep1(CCallBack* callback) override;
    ITask* EraseAllStep2(CCallBack* callback) override;
    ITask* EraseAllStep3(CCallBack* callback) override;
    ITask* EraseAllStep4(CCallBack* callback) override;
    ITask* FillData(CCallBack* callback) override;

private:
    ITask* make(int kind, CCallBack* callback, int argument = 0);

    // Not owned: the device contains this object, so the pointer cannot outlive its target.
    SimDevice* m_device;
};
} // namespace kvsim
