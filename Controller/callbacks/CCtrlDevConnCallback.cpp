/*
 * Turns the driver's connect report into one of three states for the page: trust needed,
 * connected, or invalid device. The report's own parameters are not used; the device is looked up
 * in the manager's list when the report comes. A finished connect counts as a success only when
 * the device also yields its details.
 */
#include "CCtrlDevConnCallback.h"
#include "LogCategories.h"

#include "CController.h"
#include "CCtrlDevManager.h"
#include "CGlobalData.h"
#include "UtilityTool.h"
#include "kvdriver.h"

#include <QDebug>

CCtrlDevConnCallback::CCtrlDevConnCallback(Complete complete)
    : m_pfnComplete(complete)
{
}

int CCtrlDevConnCallback::OnStateChange(CallBackType notify, unsigned long long, unsigned long long, void*)
{
    CCtrlDevManager* manager = CController::GetInstance()->GetDevManager();
    const DEVICE_IDENTITY device = manager->GetDeviceFromList(0);
    UtilityTool::WriteToOutputWindow("CCtrlDevConnCallback::OnStateChange() Notify_Type:%d IBaseDevice:%08x", int(notify),
                                     device.pBaseDevice);
    UtilityTool::WriteToLogFile("connect to ios device end. Notify_Type:%d IBaseDevice:%08x", int(notify),
                                device.pBaseDevice);
    qCDebug(lcController) << "OnStateChange" << "Notify_Type======>" << int(notify);

    // Passes through quintptr because a pointer must become an integer of its own width before it
    // is widened to 64 bits.
    const long long handle = static_cast<long long>(reinterpret_cast<quintptr>(device.pBaseDevice));
    if (notify == eNotifyTrustRequired && device.pBaseDevice) {
        m_pfnComplete(eNeedTrust, handle);
        return eCallbackContinue;
    }
    if (notify == eNotifyFinished && device.pIDevice) {
        IOS_DEVICE_INFO* info = nullptr;
        device.pIDevice->GetDeviceInfo(&info);
        // Still null when the driver gave no details; control then falls through to the removal
        // below.
        if (info) {
            const QString model = UtilityTool::ReadDeviceInfoFromXML(QString::fromLocal8Bit(info->szProductType));
            // The model goes to the store before the success report, so the page is not told of a
            // device ahead of its model.
            CGlobalData::Update([model](CGlobalData& data) { data.m_obDeviceDetailInfo.strDeviceModel = model; });
            m_pfnComplete(eConnectSuccess, handle);
            return eCallbackContinue;
        }
    }
    // Any other report, or a device that left or gave no details.
    if (device.pBaseDevice)
        manager->RemoveDeviceFromList(device.pBaseDevice);
    // The handle is 0 here because the device has just been taken off the list.
    m_pfnComplete(eInvalidDevice, 0);
    return eCallbackContinue;
}

void CCtrlDevConnCallback::ReportNotStarted()
{
    m_pfnComplete(eInvalidDevice, 0);
}
