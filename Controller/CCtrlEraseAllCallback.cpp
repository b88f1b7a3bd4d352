/*
 * Passes Erase All reports, progress included, to the page with the phase given at construction,
 * until the shared cancel flag is set. Constructing a callback clears that flag for the new run.
 */
#include "CCtrlEraseAllCallback.h"

CCtrlEraseAllCallback::CCtrlEraseAllCallback(Complete complete, int phase)
    : m_pfnComplete(complete)
    , m_nPhase(phase)
{
    g_bCallbackCancel.store(false);
}

int CCtrlEraseAllCallback::OnStateChange(CallBackType notify, unsigned long long, unsigned long long, void*)
{
    if (g_bCallbackCancel.load())
        return eCallbackCancel;
    m_pfnComplete(m_nPhase, int(notify));
    return eCallbackContinue;
}

void CCtrlEraseAllCallback::ReportNotStarted()
{
    if (!g_bCallbackCancel.load())
        m_pfnComplete(m_nPhase, eTaskEndFailed);
}
