#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

// A one-click clean, export or app removal. Every record it hands to the
// page is a new copy the receiver owns: a ScanResultInfo* with each
// progress report (18, 71), an AppResultInfo* at the end of an app removal,
// null at the end of any other clean (code 3599).
class CCtrlOneKeyClearCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int flag, int code, void* item);

    CCtrlOneKeyClearCallback(Complete complete, int flag);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;

private:
    Complete m_pfnComplete;
    int m_nFlag;
};
