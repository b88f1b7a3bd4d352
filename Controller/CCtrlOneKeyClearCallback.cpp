#include "CCtrlOneKeyClearCallback.h"

#include "CGlobalData.h"
#include "DriverRecords.h"

CCtrlOneKeyClearCallback::CCtrlOneKeyClearCallback(Complete complete, int flag)
    : m_pfnComplete(complete)
    , m_nFlag(flag)
{
    g_bCallbackCancel.store(false);
}

int CCtrlOneKeyClearCallback::OnStateChange(CallBackType notify, unsigned long long, unsigned long long, void* data)
{
    if (g_bCallbackCancel.load())
        return eCallbackCancel;

    if (notify == eNotifyProgress || notify == eNotifyExportProgress) {
        if (m_nFlag == eScanTempFiles)
            return eCallbackContinue;
        auto* file = new ScanResultInfo;
        if (data)
            CGlobalData::InfoTransferToViewType(*static_cast<const CScanFileInfo*>(data), *file);
        if ((m_nFlag & eScanCompressPhotos) && notify == eNotifyProgress) {
            const QString path = file->strFilePath;
            CGlobalData::Update([path](CGlobalData& store) {
                QList<ScanResultInfo>& photos = store.m_obScanResultset.obLCompressPhotos;
                for (int i = 0; i < photos.size(); ++i) {
                    if (photos.at(i).strFilePath == path) {
                        photos.removeAt(i);
                        break;
                    }
                }
            });
        }
        m_pfnComplete(m_nFlag, int(notify), file);
        return eCallbackContinue;
    }

    if (m_nFlag & eScanApps) {
        auto* app = new AppResultInfo;
        if (data)
            CGlobalData::InfoTransferToViewType(*static_cast<const CScanAppInfo*>(data), *app);
        m_pfnComplete(m_nFlag, int(notify), app);
    } else {
        m_pfnComplete(m_nFlag, kOneKeyCleanDone, nullptr);
    }
    return eCallbackContinue;
}

void CCtrlOneKeyClearCallback::ReportNotStarted()
{
    if (g_bCallbackCancel.load())
        return;
    if (m_nFlag & eScanApps)
        m_pfnComplete(m_nFlag, eTaskEndFailed, new AppResultInfo);
    else
        m_pfnComplete(m_nFlag, eTaskEndFailed, nullptr);
}
