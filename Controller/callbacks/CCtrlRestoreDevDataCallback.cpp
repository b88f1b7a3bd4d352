#include "CCtrlRestoreDevDataCallback.h"
#include "LogCategories.h"

#include "CController.h"
#include "UtilityTool.h"

#include <QDebug>

CCtrlRestoreDevDataCallback::CCtrlRestoreDevDataCallback(Complete complete, quint64 run)
    : m_pfnComplete(complete)
    , m_nRun(run)
{
}

int CCtrlRestoreDevDataCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long, void*)
{
    qCDebug(lcController, "********restore progress. Notify_Type:%d value:%d", int(notify), int(param1));
    // The last progress and the end complete the restore: past them a Stop
    // comes too late, before them it refuses them.
    CController* controller = CController::GetInstance();
    const bool completes = notify != eNotifyRestoreProgress || param1 >= 100;
    if (completes ? !controller->PassRestoreEnd(m_nRun) : controller->IsRestoreStopped(m_nRun))
        return eCallbackCancel;
    m_pfnComplete(int(notify), int(param1));
    if (notify != eNotifyRestoreProgress)
        UtilityTool::WriteToLogFile("restore data end. Notify_Type:%d param1:%d.", int(notify), int(param1));
    return eCallbackContinue;
}

void CCtrlRestoreDevDataCallback::ReportNotStarted()
{
    m_pfnComplete(eNotifyRestoreFailed, eTaskErrorNotStarted);
}

// A restore stopped while it waited in the queue never starts.
bool CCtrlRestoreDevDataCallback::StoppedBeforeStart()
{
    return CController::GetInstance()->IsRestoreStopped(m_nRun);
}
