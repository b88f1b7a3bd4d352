/*
 * Relays each driver report of a backup to one function pointer as two ints, unless a backup
 * cancel is pending; then the driver gets the cancel answer and the page hears nothing of that
 * report.
 */
#include "CCtrlBackupDevDataCallback.h"

#include "UtilityTool.h"

CCtrlBackupDevDataCallback::CCtrlBackupDevDataCallback(Complete complete)
    : m_pfnComplete(complete)
{
}

int CCtrlBackupDevDataCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long, void*)
{
    // The test also clears the bit, so one cancel refuses one report.
    if (TestForCancelTask(eTaskBackup) == eCallbackCancel) {
        UtilityTool::WriteToLogFile("back up data stop. Notify_Type:%d param1:%d.", int(notify), int(param1));
        return eCallbackCancel;
    }
    m_pfnComplete(int(notify), int(param1));
    if (notify != eNotifyBackupProgress)
        UtilityTool::WriteToLogFile("back up data end. Notify_Type:%d param1:%d.", int(notify), int(param1));
    return eCallbackContinue;
}

void CCtrlBackupDevDataCallback::ReportNotStarted()
{
    m_pfnComplete(eNotifyBackupFailed, eTaskErrorNotStarted);
}
