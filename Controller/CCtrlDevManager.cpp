/*
 * Keeps the list of connected devices in step with the driver's reports and tells the view of each
 * change. StartListen registers the notify callback; OnDeviceNotify takes the reports, updates the
 * list first and calls the view last. The list and the view callbacks share m_obListMutex, while
 * the two flags are atomic. Set the view callbacks before StartListen, since a device that arrives
 * without one is listed but not announced.
 */
#include "CCtrlDevManager.h"

#include "CallBackType.h"
#include "IDeviceManager.h"

#include <QMutexLocker>

CCtrlDevManager::CCtrlDevManager()
    : m_pfnViewConnect(nullptr)
    , m_pfnViewDisconnect(nullptr)
    , m_pViewConnectData(nullptr)
    , m_pViewDisconnectData(nullptr)
    , m_pDeviceManager(nullptr)
    , m_bListening(false)
    , m_bStopped(false)
{
}

CCtrlDevManager::~CCtrlDevManager()
{
    StopListen();
}

void CCtrlDevManager::SetViewConnectCallback(ViewCallback callback, void* user)
{
    QMutexLocker lock(&m_obListMutex);
    // The function and its user pointer are tested apart, so a first call with a null user leaves
    // that slot for a later call to fill.
    if (!m_pfnViewConnect)
        m_pfnViewConnect = callback;
    if (!m_pViewConnectData)
        m_pViewConnectData = user;
}

void CCtrlDevManager::SetViewDisconnectCallback(ViewCallback callback, void* user)
{
    QMutexLocker lock(&m_obListMutex);
    if (!m_pfnViewDisconnect)
        m_pfnViewDisconnect = callback;
    if (!m_pViewDisconnectData)
        m_pViewDisconnectData = user;
}

int CCtrlDevManager::StartListen()
{
    // Only the first call goes on; later ones return 0 without creating a second device manager.
    if (m_bListening.exchange(true))
        return 0;
    CreateDeviceManager(&m_pDeviceManager);
    if (m_pDeviceManager)
        m_pDeviceManager->SetDeviceConnectCallBack(&m_obNotifyCallback, this);
    return 0;
}

void CCtrlDevManager::StopListen()
{
    // Nothing clears this flag, so a later StartListen brings no reports back.
    m_bStopped.store(true);
}

void CCtrlDevManager::AddDeviceToList(IBaseDevice* device, IPhoneScrubkit* interface)
{
    QMutexLocker lock(&m_obListMutex);
    for (DEVICE_IDENTITY& entry : m_obLDevice) {
        if (entry.pBaseDevice == device) {
            entry.pIDevice = interface;
            return;
        }
    }
    DEVICE_IDENTITY entry;
    entry.pBaseDevice = device;
    entry.pIDevice = interface;
    m_obLDevice.append(entry);
}

void CCtrlDevManager::RemoveDeviceFromList(IBaseDevice* device)
{
    QMutexLocker lock(&m_obListMutex);
    for (int i = 0; i < m_obLDevice.size(); ++i) {
        if (m_obLDevice.at(i).pBaseDevice == device) {
            m_obLDevice.removeAt(i);
            return;
        }
    }
}

DEVICE_IDENTITY CCtrlDevManager::GetDeviceFromList(int index)
{
    QMutexLocker lock(&m_obListMutex);
    // An index out of range gives a default record, as index 0 does on an empty list.
    if (index < 0 || index >= m_obLDevice.size())
        return DEVICE_IDENTITY();
    return m_obLDevice.at(index);
}

bool CCtrlDevManager::MoveDeviceToFront(IBaseDevice* device)
{
    QMutexLocker lock(&m_obListMutex);
    for (int i = 0; i < m_obLDevice.size(); ++i) {
        if (m_obLDevice.at(i).pBaseDevice == device) {
            m_obLDevice.move(i, 0);
            return true;
        }
    }
    return false;
}

void CCtrlDevManager::OnDeviceNotify(int connectType, IBaseDevice* device)
{
    if (m_bStopped.load())
        return;
    ViewCallback notify = nullptr;
    void* user = nullptr;
    if (connectType == eDeviceArrived) {
        IPhoneScrubkit* interface = nullptr;
        GetiOSScrubkitDevice(&interface, device);
        AddDeviceToList(device, interface);
        // AddDeviceToList locks this non-recursive mutex itself, so it is taken here only after
        // that call returns.
        QMutexLocker lock(&m_obListMutex);
        notify = m_pfnViewConnect;
        user = m_pViewConnectData;
    } else {
        RemoveDeviceFromList(device);
        QMutexLocker lock(&m_obListMutex);
        notify = m_pfnViewDisconnect;
        user = m_pViewDisconnectData;
    }
    // The mutex is released by now, so the view can query or reorder the list from its callback
    // without a deadlock.
    if (notify)
        notify(device, user);
}
