#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

#include <atomic>

class CEraseTaskBatch;

// The shape every category erase callback shares. The end report of the
// erase (any report but progress) reaches the page with its notify code and
// param1, so a failed erase (a code other than 14, the error in param1) is
// told from a finished one. Progress reports are answered and not passed on.
// Tasks of a batch (WeChat, one task per account) report once for all: the
// last of them to end passes on the first failure of any, or its own end.
class CCtrlEraseDataCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int notify, int param);

    CCtrlEraseDataCallback(const char* className, Complete complete, CEraseTaskBatch* batch = nullptr);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;
    // Reports the end of the erase unless the user cancelled.
    void ReportEnd(int notify, int param);

private:
    Complete m_pfnComplete;
    const char* m_pszClassName;
    CEraseTaskBatch* m_pBatch;
};
