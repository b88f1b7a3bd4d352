#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

// Fill progress as the percent of the pass (18 and 14); any other report
// passes param1, the error code, on unchanged. Refuses the first report
// after a fill cancel.
class CCtrlFillDataCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int notify, int param);

    explicit CCtrlFillDataCallback(Complete complete);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;
    bool StoppedBeforeStart() override;

    // The share param1 / param2 as a whole percent, rounded half up; 0 for
    // a total of 0.
    static int Percent(unsigned long long done, unsigned long long total);

private:
    Complete m_pfnComplete;
};
