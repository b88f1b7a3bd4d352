#pragma once

#include "CCtrlDevConnNotifyCallback.h"
#include "ScanRecords.h"

#include <QList>
#include <QMutex>

#include <atomic>

class IDeviceManager;

// The driver's device manager and the list of connected devices in arrival
// order; entry 0 is the current device.
class CCtrlDevManager
{
public:
    using ViewCallback = int (*)(IBaseDevice*, void*);

    CCtrlDevManager();
    ~CCtrlDevManager();

    // The first function and user pointer given stay.
    void SetViewConnectCallback(ViewCallback callback, void* user);
    void SetViewDisconnectCallback(ViewCallback callback, void* user);

    int StartListen();
    // Stops telling the view of arrivals and removals (program end).
    void StopListen();

    // A device already listed keeps its place and gets the new interface.
    void AddDeviceToList(IBaseDevice* device, IPhoneScrubkit* interface);
    void RemoveDeviceFromList(IBaseDevice* device);
    DEVICE_IDENTITY GetDeviceFromList(int index);
    // Makes a listed device the current one (entry 0); false when not listed.
    bool MoveDeviceToFront(IBaseDevice* device);

    // An arrival (connectType 1) or removal reported by the driver.
    void OnDeviceNotify(int connectType, IBaseDevice* device);

private:
    ViewCallback m_pfnViewConnect;
    ViewCallback m_pfnViewDisconnect;
    CCtrlDevConnNotifyCallback m_obNotifyCallback;
    void* m_pViewConnectData;
    void* m_pViewDisconnectData;
    IDeviceManager* m_pDeviceManager;
    QList<DEVICE_IDENTITY> m_obLDevice;

    QMutex m_obListMutex;
    std::atomic<bool> m_bListening;
    std::atomic<bool> m_bStopped;
};
