#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

// Backup progress (73 with the percent) and its end (25 with the result, or
// a failure code with the error), each passed on; refuses the first report
// after a backup cancel.
class CCtrlBackupDevDataCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int notify, int param);

    explicit CCtrlBackupDevDataCallback(Complete complete);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;

private:
    Complete m_pfnComplete;
};
