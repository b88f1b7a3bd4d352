/*
 * Passes Erase All reports on with the phase number given at construction; after a cancel neither
 * a report nor a failed start reaches the page.
 */
#include "CCtrlEraseAllCallback.h"

CCtrlEraseAllCallback::CCtrlEraseAllCallback(Complete complete, int phase)
    : m_pfnComplete(complete)
    , m_nPhase(phase)
{
}

int CCtrlEraseAllCallback::OnStateChange(CallBackType notify, unsigned long long, unsigned long long, void*)
{
    if (IsCancelled())
        return eCallbackCancel;
    m_pfnComplete(m_nPhase, int(notify));
    return eCallbackContinue;
}

void CCtrlEraseAllCallback::ReportNotStarted()
{
    if (!IsCancelled())
        m_pfnComplete(m_nPhase, eTaskEndFailed);
}
