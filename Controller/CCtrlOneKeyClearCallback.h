#pragma once

#include "CCallBack.h"
#include "CCtrlCallback.h"

#include <QHash>
#include <QString>

// A one-click clean, export or app removal. Every record it hands to the
// page is a new copy the receiver owns: a ScanResultInfo* with each
// progress report (18, 71), an AppResultInfo* at the end of an app removal,
// null at the end of any other clean (code 3599).
class CCtrlOneKeyClearCallback : public CCtrlCallback, public CCallBack
{
public:
    using Complete = void (*)(int flag, int code, void* item);

    CCtrlOneKeyClearCallback(Complete complete, int flag);
    ~CCtrlOneKeyClearCallback() override;

    int OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long param2, void* data) override;
    void ReportNotStarted() override;
    bool SkipsWhenCancelled() const override;

    // The number of photos handed to the compressor. Compressed photos then
    // leave the store's list in batches (each at least an eighth of what is
    // left, so the removals stay linear), always before the clean's end is
    // reported; without it each leaves at once.
    void SetPhotoCount(int count);

private:
    void RemoveCompressedPhotos();

    Complete m_pfnComplete;
    int m_nFlag;
    int m_nPhotosLeft = 0;
    QHash<QString, int> m_compressed;  // path -> records to remove
    int m_nCompressed = 0;
};
