/*
 * Stores and reports nothing; it only answers continue, or cancel once a cancel has followed its
 * creation.
 */
#include "CCtrlLoadSMSDataCallback.h"

CCtrlLoadSMSDataCallback::CCtrlLoadSMSDataCallback()
{
}

int CCtrlLoadSMSDataCallback::OnStateChange(CallBackType, unsigned long long, unsigned long long, void*)
{
    return IsCancelled() ? eCallbackCancel : eCallbackContinue;
}
