/*
 * Answers each driver report with continue or cancel from the shared flag, and passes nothing on
 * to a page.
 */
#include "CCtrlLoadSMSDataCallback.h"

CCtrlLoadSMSDataCallback::CCtrlLoadSMSDataCallback()
{
    g_bCallbackCancel.store(false);
}

int CCtrlLoadSMSDataCallback::OnStateChange(CallBackType, unsigned long long, unsigned long long, void*)
{
    return g_bCallbackCancel.load() ? eCallbackCancel : eCallbackContinue;
}
