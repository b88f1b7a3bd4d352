#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

// Passes every report of an Erase All phase on with its phase.
class CCtrlEraseAllCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int phase, int notify);

    CCtrlEraseAllCallback(Complete complete, int phase);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;

private:
    Complete m_pfnComplete;
    int m_nPhase;
};
