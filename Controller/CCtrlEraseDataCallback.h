#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

#include <atomic>

// The shape every category erase callback shares. The end report of the
// erase (any report but progress) reaches the page with its notify code and
// param1, so a failed erase (a code other than 14, the error in param1) is
// told from a finished one. Progress reports are answered and not passed on.
// With a task counter (WeChat, one task per account) only the report that
// brings the counter to 0 or below is passed on.
class CCtrlEraseDataCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int notify, int param);

    CCtrlEraseDataCallback(const char* className, Complete complete, std::atomic<int>* taskCounter = nullptr);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;
    // Reports the end of the erase unless the user cancelled.
    void ReportEnd(int notify, int param);

private:
    Complete m_pfnComplete;
    const char* m_pszClassName;
    std::atomic<int>* m_pTaskCounter;
};
