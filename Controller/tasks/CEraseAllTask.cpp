/*
 * Binds one of four driver erase steps, chosen by phase. The callback receives the same phase, so
 * it can tell which step it serves.
 */
#include "CEraseAllTask.h"

#include "CCtrlEraseAllCallback.h"
#include "kvdriver.h"

CEraseAllTask::CEraseAllTask(void (*complete)(int phase, int notify), int phase)
{
    auto* callback = AdoptCallback(new CCtrlEraseAllCallback(complete, phase));
    IPhoneScrubkit* device = CurrentDevice();
    IEraseAllData* erase = nullptr;
    if (device)
        device->GetEraseAllData(&erase);
    if (!erase)
        return;
    switch (phase) {
    case eEraseAllStep1: BindITask(erase->EraseAllStep1(callback)); break;
    case eEraseAllStep2: BindITask(erase->EraseAllStep2(callback)); break;
    case eEraseAllStep3: BindITask(erase->EraseAllStep3(callback)); break;
    case eEraseAllStep4: BindITask(erase->EraseAllStep4(callback)); break;
    // An unknown phase binds no driver task, though the callback has already been adopted.
    default: break;
    }
}
