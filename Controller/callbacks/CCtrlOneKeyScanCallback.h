#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

#include <QString>

// One scan kind of the one-click scan: stores every item found in the kind's
// list of CGlobalData, tells the page of each item, asks the page once when
// the device is locked, and reports the end with the number of items.
class CCtrlOneKeyScanCallback : public CCtrlCallback, public CCallBack
{
public:
    using Respond = void (*)(int kind, int count);
    using Process = void (*)(QString name, long long size, void* view);

    CCtrlOneKeyScanCallback(Respond respond, ONE_KEY_TASK_FLAG kind, Process process, void* view);

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;
    bool SkipsWhenCancelled() const override;
    // A kind cancelled before it ran answers with nothing found.
    void ReportCancelled() override;

private:
    // Appends the item to the kind's list; false for a kind without a list.
    bool StoreItem(void* data);

    // The size an item adds to the page's running total: what the result
    // counts of it (crash logs from their threshold on, all at once; no
    // temporary file, whose result is an estimate).
    long long CountedSize(long long size);

    Respond m_pfnRespond;
    int m_nKind;
    Process m_pfnProcess;
    void* m_pView;
    bool m_bPrompted;
    int m_nFound;
    unsigned long long m_llKindTotal = 0;
};
