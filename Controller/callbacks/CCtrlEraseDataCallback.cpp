/*
 * Filters the driver's reports on an erase: progress is answered and dropped, and anything else
 * goes to ReportEnd, which stays silent after a cancel and, for batched tasks, lets the batch
 * decide whether this end is passed on.
 */
#include "CCtrlEraseDataCallback.h"
#include "LogCategories.h"

#include "CEraseTaskBatch.h"

#include <QDebug>
#include <QThread>

CCtrlEraseDataCallback::CCtrlEraseDataCallback(const char* className, Complete complete,
                                               CEraseTaskBatch* batch)
    : m_pfnComplete(complete)
    , m_pszClassName(className)
    , m_pBatch(batch)
{
}

int CCtrlEraseDataCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long, void*)
{
    qCDebug(lcController, "%s::OnStateChange Notify_Type:%d threadid:%08x", m_pszClassName, int(notify),
           unsigned(reinterpret_cast<quintptr>(QThread::currentThreadId())));
    if (IsCancelled())
        return eCallbackCancel;
    switch (notify) {
    case eNotifyProgress:
    case eNotifyExportProgress:
    case eNotifyBackupProgress:
    case eNotifyRestoreProgress:
        return eCallbackContinue;
    default:
        break;
    }
    ReportEnd(int(notify), int(param1));
    return eCallbackContinue;
}

void CCtrlEraseDataCallback::ReportNotStarted()
{
    ReportEnd(eTaskEndFailed, eTaskErrorNotStarted);
}

void CCtrlEraseDataCallback::ReportEnd(int notify, int param)
{
    // Tested here as well because ReportNotStarted arrives without passing the check in
    // OnStateChange.
    if (IsCancelled())
        return;
    // False means that the batch holds this end back, so the page is not called for it. Tasks
    // without a batch skip the test and report directly.
    if (m_pBatch && !m_pBatch->TaskEnded(notify, param))
        return;
    if (m_pfnComplete)
        m_pfnComplete(notify, param);
}
