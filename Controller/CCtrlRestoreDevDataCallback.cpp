/*
 * Hands restore reports to the page as the notify code and param1 cut to int, and writes a log
 * file line for those that are not progress. The cancel test comes before both, so a refused
 * report reaches neither.
 */
#include "CCtrlRestoreDevDataCallback.h"
#include "LogCategories.h"

#include "UtilityTool.h"

#include <QDebug>

CCtrlRestoreDevDataCallback::CCtrlRestoreDevDataCallback(Complete complete)
    : m_pfnComplete(complete)
{
}

int CCtrlRestoreDevDataCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long, void*)
{
    qCDebug(lcController, "********restore progress. Notify_Type:%d value:%d", int(notify), int(param1));
    if (TestForCancelTask(eTaskRestore) == eCallbackCancel)
        return eCallbackCancel;
    m_pfnComplete(int(notify), int(param1));
    if (notify != eNotifyRestoreProgress)
        UtilityTool::WriteToLogFile("restore data end. Notify_Type:%d param1:%d.", int(notify), int(param1));
    return eCallbackContinue;
}

void CCtrlRestoreDevDataCallback::ReportNotStarted()
{
    // The page sees an ordinary restore failure, with an error value of its own for a restore that
    // never started.
    m_pfnComplete(eNotifyRestoreFailed, eTaskErrorNotStarted);
}
