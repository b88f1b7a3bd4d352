/*
 * Binds the driver's connect task to this one, with a callback for the result; without a current
 * device nothing is bound.
 */
#include "CConnectTask.h"
#include "LogCategories.h"

#include "CCtrlDevConnCallback.h"
#include "kvdriver.h"

#include <QDebug>

CConnectTask::CConnectTask(void (*complete)(int state, long long device))
{
    auto* callback = AdoptCallback(new CCtrlDevConnCallback(complete));
    IPhoneScrubkit* device = CurrentDevice();
    if (!device)
        return;
    qCDebug(lcController) << "pIDevice->Connect";
    BindITask(device->Connect(callback));
}
