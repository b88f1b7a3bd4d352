#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"
#include "ScanFileLists.h"

#include <QHash>
#include <QString>

#include <functional>

// A one-click clean, export or app removal. Every record it hands to the
// page is a new copy the receiver owns: a ScanResultInfo* with each
// progress report (18, 71), an AppResultInfo* at the end of an app removal,
// null at the end of any other clean (code 3599, or 3598 for a run that was
// cancelled). A cancelled run still hands on every file the driver reports
// done up to its end, so the page counts what really happened.
class CCtrlOneKeyClearCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int flag, int code, void* item);
    using FileList = ScanFileLists::FileList;
    // Given the paths of the files done (with how often each was reported),
    // puts back into the store what the run took but did not do.
    using PutBack = std::function<void(const QHash<QString, int>& done)>;

    CCtrlOneKeyClearCallback(Complete complete, int flag);
    ~CCtrlOneKeyClearCallback() override;

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;
    bool SkipsWhenCancelled() const override;
    void ReportCancelled() override;

    // The store's list whose records leave it as the driver reports them done
    // (18), and how many the run was given. They leave in batches (each at
    // least an eighth of what is left, so the removals stay linear), always
    // before the run's end is reported.
    void SetDoneList(FileList list, int count);
    // Called once at the end of the run with every file reported done (18).
    void SetPutBack(PutBack putBack);

private:
    void RemoveDoneFiles();
    void ReportEnd(int code);

    Complete m_pfnComplete;
    int m_nFlag;
    FileList m_pDoneList = nullptr;
    int m_nFilesLeft = 0;
    QHash<QString, int> m_pending;  // path -> records to remove
    int m_nPending = 0;
    PutBack m_fnPutBack;
    QHash<QString, int> m_done;
    bool m_bEnded = false;
};
