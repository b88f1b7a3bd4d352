#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

// Restore progress (75) and its end (27 restarting, or a failure code with
// the error); refuses the first report after a restore cancel.
class CCtrlRestoreDevDataCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int notify, int param);

    explicit CCtrlRestoreDevDataCallback(Complete complete);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;

private:
    Complete m_pfnComplete;
};
