#pragma once

#include "IDeviceManager.h"

// The object registered with the driver's device manager; reaches its
// CCtrlDevManager through the user pointer the driver passes back.
class CCtrlDevConnNotifyCallback : public CDeviceConnectCallBack
{
public:
    CCtrlDevConnNotifyCallback() = default;
    virtual ~CCtrlDevConnNotifyCallback() = default;

    int AppleDevCallback(int connectType, IBaseDevice* device, void* user) override;
};
