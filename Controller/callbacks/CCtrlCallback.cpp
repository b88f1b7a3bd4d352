/*
 * Cancels by counting: each callback keeps the count it was made with and is cancelled once the
 * global count differs, so no flag has to be reset.
 */
#include "CCtrlCallback.h"

#include "CController.h"

std::atomic<unsigned> g_bCallbackCancel{0};

CCtrlCallback::CCtrlCallback()
    : m_nCancelRound(g_bCallbackCancel.load())
{
}

CCtrlCallback::~CCtrlCallback() = default;

void CCtrlCallback::CancelTask()
{
    g_bCallbackCancel.fetch_add(1);
}

int CCtrlCallback::TestForCancelTask(ENTaskType type)
{
    // Independent of the count above: reading the bit consumes it, so one cancel is seen by one
    // caller.
    return CController::GetInstance()->TestAndClearCancelBit(type) ? -1 : 0;
}

bool CCtrlCallback::IsCancelled() const
{
    return g_bCallbackCancel.load() != m_nCancelRound;
}

bool CCtrlCallback::SkipsWhenCancelled() const
{
    return false;
}

void CCtrlCallback::ReportCancelled()
{
}

bool CCtrlCallback::StoppedBeforeStart()
{
    return SkipsWhenCancelled() && IsCancelled();
}

void CCtrlCallback::ReportNotStarted()
{
}
