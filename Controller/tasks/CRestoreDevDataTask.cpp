/*
 * Binds the driver's restore operation to the task; without a device or restore interface it stays
 * unbound, and the adopted callback is left to report that.
 */
#include "CRestoreDevDataTask.h"

#include "CCtrlRestoreDevDataCallback.h"
#include "kvdriver.h"

CRestoreDevDataTask::CRestoreDevDataTask(int restoreType, quint64 run, void (*complete)(int notify, int param))
{
    auto* callback = AdoptCallback(new CCtrlRestoreDevDataCallback(complete, run));
    IPhoneScrubkit* device = CurrentDevice();
    IRestoreDevData* restore = nullptr;
    if (device)
        device->GetRestoreDevData(&restore);
    if (restore)
        BindITask(restore->RestoreDevData(restoreType, callback));
}
