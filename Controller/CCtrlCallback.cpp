/*
 * Two cancel routes meet here: one process-wide flag that callbacks poll, and per-type controller
 * bits that a test uses up.
 */
#include "CCtrlCallback.h"

#include "CController.h"

std::atomic<bool> g_bCallbackCancel{false};

CCtrlCallback::~CCtrlCallback() = default;

void CCtrlCallback::CancelTask()
{
    g_bCallbackCancel.store(true);
}

int CCtrlCallback::TestForCancelTask(ENTaskType type)
{
    return CController::GetInstance()->TestAndClearCancelBit(type) ? -1 : 0;
}

void CCtrlCallback::ReportNotStarted()
{
}
