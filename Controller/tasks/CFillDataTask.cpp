/*
 * Starts the driver's free-space fill on the current device.
 */
#include "CFillDataTask.h"

#include "CCtrlFillDataCallback.h"
#include "kvdriver.h"

CFillDataTask::CFillDataTask(void (*complete)(int notify, int param))
{
    auto* callback = AdoptCallback(new CCtrlFillDataCallback(complete));
    IPhoneScrubkit* device = CurrentDevice();
    IFillData* fill = nullptr;
    if (device)
        device->GetFillData(&fill);
    // Still null without a device or a fill interface, so nothing is bound.
    if (fill)
        BindITask(fill->FillData(callback));
}
