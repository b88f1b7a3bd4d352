/*
 * Starts connecting the current device as soon as the task is built; without a device it only
 * adopts its callback.
 */
#include "CConnectTask.h"

#include "CCtrlDevConnCallback.h"
#include "kvdriver.h"

#include <QDebug>

CConnectTask::CConnectTask(void (*complete)(int state, long long device))
{
    auto* callback = AdoptCallback(new CCtrlDevConnCallback(complete));
    IPhoneScrubkit* device = CurrentDevice();
    if (!device)
        return;
    qDebug() << "pIDevice->Connect";
    BindITask(device->Connect(callback));
}
