/*
 * Plays connecting, backup, restore, erase phases and fill passes on a simulated device with the
 * timing of its profile. perform picks the method by kind. Apart from connecting, each checks the
 * connection, runs its steps while reporting progress, and then either reports the failure through
 * failWith or changes the device and sends its closing notification.
 */
#include "DeviceOperation.h"

#include "BackupCache.h"
#include "ReportParam.h"
#include "SimClock.h"
#include "SimDevice.h"
#include "SimDriver.h"

namespace kvsim
{
// nameOf has to be static: the base class needs the name before m_kind is set.
DeviceOperation::DeviceOperation(SimDevice* device, Kind kind, CCallBack* callback, int argument)
    : OperationBase(device, nameOf(kind), callback), m_kind(kind), m_argument(argument)
{
}

QString DeviceOperation::callName() const
{
    return name();
}

QString DeviceOperation::nameOf(Kind kind)
{
    switch (kind) {
    case Connect: return QStringLiteral("Connect");
    case Backup: return QStringLiteral("BackupDevData");
    case Restore: return QStringLiteral("RestoreDevData");
    case EraseStep1: return QStringLiteral("EraseAllStep1");
    case EraseStep2: return QStringLiteral("EraseAllStep2");
    case EraseStep3: return QStringLiteral("EraseAllStep3");
    case EraseStep4: return QStringLiteral("EraseAllStep4");
    case Fill: return QStringLiteral("FillData");
    }
    return QString();
}

void DeviceOperation::perform()
{
    switch (m_kind) {
    case Connect: connect(); break;
    case Backup: backup(); break;
    case Restore: restore(); break;
    case EraseStep1: eraseStep(1); break;
    case EraseStep2: eraseStep(2); break;
    case EraseStep3: eraseStep(3); break;
    case EraseStep4: eraseStep(4); break;
    case Fill: fill(); break;
    }
}

// A lost device is reported with its own code, so callers pass 0 for code in that case. A stopped
// run matches neither branch and sends nothing from here.
void DeviceOperation::failWith(StepEnd end, CallBackType failure, qint64 code, unsigned long long param2)
{
    if (end == StepEnd::Gone)
        finish(failure, asParam(kErrorDeviceGone), param2);
    else if (end == StepEnd::Failed)
        finish(failure, asParam(code), param2);
}

void DeviceOperation::connect()
{
    SimClock::sleepScaled(device()->request().connectMs);
    unsigned long long param = 0;
    // The answer is fetched in a statement of its own, because connectAnswer fills param and must
    // have run before finish reads it.
    const CallBackType answer = device()->connectAnswer(&param);
    finish(answer, param, 0);
}

void DeviceOperation::backup()
{
    const TimingSpec& timing = device()->request().backup;
    // Checked before the cache is touched, so a missing device leaves the earlier backup files as
    // they are.
    if (!device()->connected()) {
        failWith(StepEnd::Gone, eNotifyBackupFailed, 0);
        return;
    }
    if (!BackupCache::begin(*device())) {
        finish(eNotifyBackupFailed, asParam(kErrorBackupWrite), 0);
        return;
    }
    const StepEnd end = runSteps(timing, true, [this](int percent) {
        return report(eNotifyBackupProgress, asParam(percent), 0);
    });
    if (end == StepEnd::Stopped) {
        // A cancelled backup still tells how it ended, once.
        finishAlways(eNotifyBackupFailed, asParam(kErrorBackupCancelled), 0);
        return;
    }
    if (end != StepEnd::Done) {
        failWith(end, eNotifyBackupFailed, timing.failure.code);
        return;
    }
    // Taken after the steps, so changes made to the device meanwhile are included. The same copy
    // goes to disk and into memory, which keeps the two alike.
    const DeviceData data = device()->data();
    if (!BackupCache::complete(*device(), data)) {
        finish(eNotifyBackupFailed, asParam(kErrorBackupWrite), 0);
        return;
    }
    // Only reached once the files are written; a failed write leaves the device's previous backup
    // in memory.
    device()->setBackup(data);
    finish(eNotifyBackupDone, 0, 0);
}

void DeviceOperation::restore()
{
    const TimingSpec& timing = device()->request().restore;
    if (!device()->connected()) {
        failWith(StepEnd::Gone, eNotifyRestoreFailed, 0);
        return;
    }
    const StepEnd end = runSteps(timing, true, [this](int percent) {
        return report(eNotifyRestoreProgress, asParam(percent), 0);
    });
    if (end != StepEnd::Done) {
        failWith(end, eNotifyRestoreFailed, timing.failure.code);
        return;
    }
    // After Erase All Data the device stays empty; otherwise the backup,
    // with whatever the erases took out of it, goes back onto the device.
    if (m_argument != 0)
        device()->restoreBackup();
    // The notification goes out before the restart is asked for.
    finish(eNotifyDeviceRestarting, 0, 0);
    SimDriver::instance().restart(device());
}

void DeviceOperation::eraseStep(int phase)
{
    static const CallBackType doneCodes[] = {eNotifyEraseStep1Done, eNotifyEraseStep2Done,
                                             eNotifyEraseStep3Done, eNotifyEraseStep4Done};
    const TimingSpec& timing = device()->request().eraseAll;
    if (!device()->connected()) {
        failWith(StepEnd::Gone, eNotifyFailed, 0);
        return;
    }
    // The profile's failure names one phase, so the flag is true in that phase only: with phase 3,
    // steps 1, 2 and 4 pass false.
    const StepEnd end = runSteps(timing, timing.failure.phase == phase, [this](int percent) {
        return report(eNotifyProgress, asParam(percent), 100);
    });
    if (end != StepEnd::Done) {
        failWith(end, eNotifyFailed, timing.failure.code);
        return;
    }
    // The user data goes in the first phase alone, and only after its steps are done; the later
    // phases just play their timing.
    if (phase == 1)
        device()->eraseUserData();
    finish(doneCodes[phase - 1], 0, 0);
}

void DeviceOperation::fill()
{
    const TimingSpec& timing = device()->request().fill;
    const qint64 free = device()->freeBytes();
    // A full device still gets a total of 1, so progress is never reported against zero.
    const unsigned long long total = free > 0 ? static_cast<unsigned long long>(free) : 1;
    if (!device()->connected()) {
        failWith(StepEnd::Gone, eNotifyFailed, 0, total);
        return;
    }
    const StepEnd end = runSteps(timing, true, [this, total](int percent) {
        // Whole hundreds and the rest are scaled apart, so the product can't overflow for a large
        // total. With 250 bytes at 50 percent this gives 2 * 50 + 50 * 50 / 100 = 125, and at 100
        // percent exactly 250.
        const unsigned long long done = total / 100 * percent + total % 100 * percent / 100;
        device()->setFillReserved(qint64(done));
        return report(eNotifyProgress, done, total);
    });
    // The pass writes the free space full and then gives it back.
    device()->setFillReserved(0);
    // The reserved space is already back by now, so a failed or stopped pass leaves none taken.
    if (end != StepEnd::Done) {
        failWith(end, eNotifyFailed, timing.failure.code, total);
        return;
    }
    finish(eNotifyFinished, total, total);
}
} // namespace kvsim
