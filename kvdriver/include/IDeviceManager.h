#pragma once

#include "KvExport.h"

class IPhoneScrubkit;

// The driver's handle of one connected device; opaque, compared by address.
class IBaseDevice
{
protected:
    IBaseDevice() = default;
    ~IBaseDevice() = default;
};

// Told of device arrival (connectType 1) and removal (any other value), on a
// thread of the driver's. The same IBaseDevice* is passed on both.
class CDeviceConnectCallBack
{
public:
    virtual int AppleDevCallback(int connectType, IBaseDevice* device, void* user) = 0;

protected:
    ~CDeviceConnectCallBack() = default;
};

class IDeviceManager
{
public:
    // Registers the arrival callback; devices already connected are reported
    // to it at once (on the driver's thread). Returns 0.
    virtual int SetDeviceConnectCallBack(CDeviceConnectCallBack* callback, void* user) = 0;

protected:
    ~IDeviceManager() = default;
};

// The process-wide device manager; *out stays the driver's. Returns 0, or a
// nonzero code when the device profile cannot be used (the manager is still
// handed out and plays no device).
KVDRIVER_API int CreateDeviceManager(IDeviceManager** out);

// The device interface of an arrived device; *out is left null when the
// device offers none. Returns 0 on success.
KVDRIVER_API int GetiOSScrubkitDevice(IPhoneScrubkit** out, IBaseDevice* device);
