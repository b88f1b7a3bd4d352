/*
 * Turns the driver's reports of a one-click clean into records and end codes for the page, and
 * keeps the stored list of compressed photos in step. Outside a temp file clean, each progress
 * report makes a record, and compressed photos are also counted by path. RemoveCompressedPhotos
 * takes the counted paths out of the store in one update: when a batch is full, on a cancel, at
 * the end and on destruction.
 */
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
    RemoveCompressedPhotos();
}

void CCtrlOneKeyClearCallback::SetPhotoCount(int count)
{
    m_nPhotosLeft = count;
}

// Takes the compressed photos out of the list in one pass; each report
// removes the first record with its path, as one removal per report would.
void CCtrlOneKeyClearCallback::RemoveCompressedPhotos()
{
    if (m_nCompressed == 0)
        return;
    m_nPhotosLeft -= m_nCompressed;
    m_nCompressed = 0;
    QHash<QString, int> compressed;
    compressed.swap(m_compressed);
    CGlobalData::Update([compressed](CGlobalData& store) mutable {
        QList<ScanResultInfo>& photos = store.m_obScanResultset.obLCompressPhotos;
        // The predicate holds the counts by reference because std::remove_if may copy it, and
        // every copy must use up the same counts.
        const auto kept = std::remove_if(photos.begin(), photos.end(), [&compressed](const ScanResultInfo& photo) {
            const auto found = compressed.find(photo.strFilePath);
            if (found == compressed.end() || found.value() == 0)
                return false;
            --found.value();
            return true;
        });
        photos.erase(kept, photos.end());
    });
}

int CCtrlOneKeyClearCallback::OnStateChange(CallBackType notify, unsigned long long param1, unsigned long long,
                                            void* data)
{
    if (IsCancelled()) {
        // Photos counted before the cancel still leave the list, though this report is refused.
        RemoveCompressedPhotos();
        return eCallbackCancel;
    }

    if (notify == eNotifyProgress || notify == eNotifyExportProgress) {
        if (m_nFlag == eScanTempFiles)
            return eCallbackContinue;
        auto* file = new ScanResultInfo;
        if (data)
            CGlobalData::InfoTransferToViewType(*static_cast<const CScanFileInfo*>(data), *file);
        if ((m_nFlag & eScanCompressPhotos) && notify == eNotifyProgress) {
            ++m_compressed[file->strFilePath];
            // With 80 photos the first batch goes at 10 (10 * 8 >= 80), leaving 70, and the next
            // at 9 (72 >= 70).
            if (++m_nCompressed * 8 >= m_nPhotosLeft)
                RemoveCompressedPhotos();
        }
        m_pfnComplete(m_nFlag, int(notify), file);
        return eCallbackContinue;
    }

    RemoveCompressedPhotos();
    if (m_nFlag & eScanApps) {
        auto* app = new AppResultInfo;
        if (data)
            CGlobalData::InfoTransferToViewType(*static_cast<const CScanAppInfo*>(data), *app);
        m_pfnComplete(m_nFlag, int(notify), app);
    } else {
        // 3599 marks a clean that finished; a failed end carries the driver's
        // error code, or its notify code when the driver gave none.
        int code = kOneKeyCleanDone;
        if (notify != eNotifyFinished) {
            const int error = int(qint64(param1));
            // An error equal to the done code or a progress code would be misread by the page, so
            // the notify code replaces it: on a failed end, param1 5 is passed as 5, but 0 or 3599
            // gives the notify code.
            code = (error != 0 && error != kOneKeyCleanDone && error != eNotifyProgress
                    && error != eNotifyExportProgress)
                       ? error
                       : int(notify);
        }
        m_pfnComplete(m_nFlag, code, nullptr);
    }
    return eCallbackContinue;
}

void CCtrlOneKeyClearCallback::ReportNotStarted()
{
    if (IsCancelled())
        return;
    // An app removal passes an empty record here, not null, as its normal end does when the driver
    // gives no data.
    if (m_nFlag & eScanApps)
        m_pfnComplete(m_nFlag, eTaskEndFailed, new AppResultInfo);
    else
        m_pfnComplete(m_nFlag, eTaskEndFailed, nullptr);
}

bool CCtrlOneKeyClearCallback::SkipsWhenCancelled() const
{
    return true;
}
