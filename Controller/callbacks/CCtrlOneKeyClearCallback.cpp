#include "CCtrlOneKeyClearCallback.h"

#include "CGlobalData.h"
#include "DriverRecords.h"

#include <algorithm>

CCtrlOneKeyClearCallback::CCtrlOneKeyClearCallback(Complete complete, int flag)
    : m_pfnComplete(complete)
    , m_nFlag(flag)
{
}

CCtrlOneKeyClearCallback::~CCtrlOneKeyClearCallback()
{
    RemoveDoneFiles();
}

void CCtrlOneKeyClearCallback::SetDoneList(FileList list, int count)
{
    m_pDoneList = list;
    m_nFilesLeft = count;
}

void CCtrlOneKeyClearCallback::SetPutBack(PutBack putBack)
{
    m_fnPutBack = std::move(putBack);
}

// Takes the files done out of the list in one pass; each report removes the
// first record with its path, as one removal per report would.
void CCtrlOneKeyClearCallback::RemoveDoneFiles()
{
    if (m_nPending == 0)
        return;
    m_nFilesLeft -= m_nPending;
    m_nPending = 0;
    QHash<QString, int> pending;
    pending.swap(m_pending);
    const FileList list = m_pDoneList;
    const bool compressed = m_nFlag & eScanCompressPhotos;
    CGlobalData::Update([pending, list, compressed](CGlobalData& store) mutable {
        // A compressed photo keeps a quarter of its size, as the device does.
        if (compressed) {
            QHash<QString, int> shrink = pending;
            for (PHOTO_INFO& photo : store.m_obScanResultset.obLPhotos) {
                const auto found = shrink.find(photo.strFilePath);
                if (found == shrink.end() || found.value() == 0)
                    continue;
                --found.value();
                photo.llFileSize -= photo.llFileSize * 75 / 100;
            }
        }
        QList<ScanResultInfo>& files = store.m_obScanResultset.*list;
        const auto kept = std::remove_if(files.begin(), files.end(), [&pending](const ScanResultInfo& file) {
            const auto found = pending.find(file.strFilePath);
            if (found == pending.end() || found.value() == 0)
                return false;
            --found.value();
            return true;
        });
        files.erase(kept, files.end());
    });
}

int CCtrlOneKeyClearCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long,
                                            void* data)
{
    const bool cancelled = IsCancelled();
    const int answer = cancelled ? eCallbackCancel : eCallbackContinue;
    if (m_bEnded)
        return answer;

    if (notify == eNotifyProgress || notify == eNotifyExportProgress) {
        if (m_nFlag == eScanTempFiles)
            return answer;
        auto* file = new ScanResultInfo;
        if (data)
            CGlobalData::InfoTransferToViewType(*static_cast<const CScanFileInfo*>(data), *file);
        // 18 tells of a file removed or compressed, also when it comes after
        // a cancel: the driver did it before telling.
        if (notify == eNotifyProgress) {
            ++m_done[file->strFilePath];
            if (m_pDoneList) {
                ++m_pending[file->strFilePath];
                if (++m_nPending * 8 >= m_nFilesLeft)
                    RemoveDoneFiles();
            }
        }
        m_pfnComplete(m_nFlag, int(notify), file);
        return answer;
    }

    if (m_nFlag & eScanApps) {
        if (cancelled)
            return answer;
        m_bEnded = true;
        auto* app = new AppResultInfo;
        if (data)
            CGlobalData::InfoTransferToViewType(*static_cast<const CScanAppInfo*>(data), *app);
        m_pfnComplete(m_nFlag, int(notify), app);
        return answer;
    }
    // 3599 marks a clean that finished; a failed end carries the driver's
    // error code, or its notify code when the driver gave none.
    int code = kOneKeyCleanDone;
    if (cancelled) {
        code = kOneKeyCleanStopped;
    } else if (notify != eNotifyFinished) {
        const int error = int(qint64(param1));
        code = (error != 0 && error != kOneKeyCleanDone && error != kOneKeyCleanStopped && error != eNotifyProgress
                && error != eNotifyExportProgress)
                   ? error
                   : int(notify);
    }
    ReportEnd(code);
    return answer;
}

void CCtrlOneKeyClearCallback::ReportEnd(int code)
{
    m_bEnded = true;
    RemoveDoneFiles();
    if (m_fnPutBack)
        m_fnPutBack(m_done);
    m_pfnComplete(m_nFlag, code, nullptr);
}

void CCtrlOneKeyClearCallback::ReportNotStarted()
{
    if (IsCancelled())
        return;
    if (m_nFlag & eScanApps)
        m_pfnComplete(m_nFlag, eTaskEndFailed, new AppResultInfo);
    else
        m_pfnComplete(m_nFlag, eTaskEndFailed, nullptr);
}

bool CCtrlOneKeyClearCallback::SkipsWhenCancelled() const
{
    return true;
}

void CCtrlOneKeyClearCallback::ReportCancelled()
{
    // A removal never started: the app stays, its page hears nothing, as
    // after a cancel the driver reports.
    if (m_nFlag & eScanApps)
        return;
    ReportEnd(kOneKeyCleanStopped);
}
