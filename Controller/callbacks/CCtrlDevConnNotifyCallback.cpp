/*
 * Logs each device notice of the driver and forwards it to the CCtrlDevManager that comes back as
 * the user pointer.
 */
#include "CCtrlDevConnNotifyCallback.h"

#include "CCtrlDevManager.h"
#include "UtilityTool.h"

int CCtrlDevConnNotifyCallback::AppleDevCallback(int connectType, IBaseDevice* device, void* user)
{
    UtilityTool::WriteToOutputWindow("*******CCtrlDevConnNotifyCallback::AppleDevCallback connectType:%d IBaseDevice:%08x",
                                     connectType, device);
    UtilityTool::WriteToLogFile("*******CCtrlDevConnNotifyCallback::AppleDevCallback connectType:%d IBaseDevice:%08x",
                                connectType, device);
    auto* manager = static_cast<CCtrlDevManager*>(user);
    // Without a manager the notice is only logged; the driver gets 0 either way.
    if (manager)
        manager->OnDeviceNotify(connectType, device);
    return 0;
}
