#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

// The one report of a connect: trust needed, ready (the model name is
// stored), or an invalid device (removed from the list). Works on the
// current device, whichever the connect was started for.
class CCtrlDevConnCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int state, long long device);

    explicit CCtrlDevConnCallback(Complete complete);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;

private:
    Complete m_pfnComplete;
};
