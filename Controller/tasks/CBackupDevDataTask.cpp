/*
 * Starts a device backup by binding the driver's backup task; without a device or backup
 * interface, nothing is bound.
 */
#include "CBackupDevDataTask.h"

#include "CCtrlBackupDevDataCallback.h"
#include "kvdriver.h"

CBackupDevDataTask::CBackupDevDataTask(void (*complete)(int notify, int param))
{
    auto* callback = AdoptCallback(new CCtrlBackupDevDataCallback(complete));
    IPhoneScrubkit* device = CurrentDevice();
    IBackupDevData* backup = nullptr;
    if (device)
        device->GetBackupDevData(&backup);
    if (backup)
        BindITask(backup->BackupDevData(callback));
}
