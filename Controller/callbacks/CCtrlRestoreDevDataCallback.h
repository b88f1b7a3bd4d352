#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

#include <QtGlobal>

// Restore progress (75) and its end (27 restarting, or a failure code with
// the error); once its restore is cancelled it refuses every report and
// passes none on.
class CCtrlRestoreDevDataCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int notify, int param);

    CCtrlRestoreDevDataCallback(Complete complete, quint64 run);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;
    bool StoppedBeforeStart() override;

private:
    Complete m_pfnComplete;
    quint64 m_nRun;
};
