/*
 * Creates the backup, restore, erase and fill operations of one device. The public methods only
 * choose a kind and pass it to make(), which builds the operation, traces the call and hands
 * ownership to the device. Callers get a plain pointer that they must not delete.
 */
#include "SimOperations.h"

#include "DeviceOperation.h"
#include "SimDevice.h"
#include "Trace.h"

namespace kvsim
{
SimOperations::SimOperations(SimDevice* device) : m_device(device)
{
}

ITask* SimOperations::make(int kind, CCallBack* callback, int argument)
{
    // The kind travels as an int so that the header need not know DeviceOperation; only values of
    // its Kind enum may be passed.
    auto* operation = new DeviceOperation(m_device, DeviceOperation::Kind(kind), callback, argument);
    // A restore of type 2 on device 0 ends in "dev0 2"; the other kinds end at the tag.
    Trace::add(QStringLiteral("%1 %2%3").arg(operation->callName(), m_device->tag(),
                                              kind == DeviceOperation::Restore
                                                  ? QStringLiteral(" %1").arg(argument) : QString())
                   .toStdString());
    return m_device->adopt(operation);
}

ITask* SimOperations::BackupDevData(CCallBack* callback)
{
    return make(DeviceOperation::Backup, callback);
}

ITask* SimOperations::RestoreDevData(int restoreType, CCallBack* callback)
{
    return make(DeviceOperation::Restore, callback, restoreType);
}

ITask* SimOperations::EraseAllStep1(CCallBack* callback)
{
    return make(DeviceOperation::EraseStep1, callback);
}

ITask* SimOperations::EraseAllStep2(CCallBack* callback)
{
    return make(DeviceOperation::EraseStep2, callback);
}

ITask* SimOperations::EraseAllStep3(CCallBack* callback)
{
    return make(DeviceOperation::EraseStep3, callback);
}

ITask* SimOperations::EraseAllStep4(CCallBack* callback)
{
    return make(DeviceOperation::EraseStep4, callback);
}

ITask* SimOperations::FillData(CCallBack* callback)
{
    return make(DeviceOperation::Fill, callback);
}
} // namespace kvsim
