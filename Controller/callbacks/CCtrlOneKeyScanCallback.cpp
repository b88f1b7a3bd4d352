/*
 * Stores what one scan kind finds and keeps the page informed while the scan runs. Each item
 * report goes through StoreItem, which converts the driver's record, appends it to the shared
 * store, counts it and passes its name and counted size to the page. The return value steers the
 * driver: continue, cancel, or the user's answer to the unlock question, which is polled from
 * CTaskCallback. A report without a case of its own ends the kind and delivers the count.
 */
#include "CCtrlOneKeyScanCallback.h"
#include "LogCategories.h"

#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "Delays.h"
#include "DriverRecords.h"
#include "ScanFileLists.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

namespace {
// Waits between two apps, handling this thread's pending events meanwhile.
void pauseBetweenApps()
{
    QElapsedTimer clock;
    clock.start();
    const int pause = Delays::scaled(Delays::AppScanPause);
    while (clock.elapsed() < pause) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, pause);
        // processEvents returns early when nothing is pending, so this short sleep keeps the loop
        // from spinning for the whole pause.
        QThread::msleep(1);
    }
}
} // namespace

CCtrlOneKeyScanCallback::CCtrlOneKeyScanCallback(Respond respond, ONE_KEY_TASK_FLAG kind, Process process, void* view)
    : m_pfnRespond(respond)
    , m_nKind(kind)
    , m_pfnProcess(process)
    , m_pView(view)
    , m_bPrompted(false)
    , m_nFound(0)
{
}

int CCtrlOneKeyScanCallback::OnStateChange(CallBackType notify, unsigned long long, unsigned long long, void* data)
{
    switch (notify) {
    case eNotifyScanAborted:
        if (m_pfnProcess)
            m_pfnProcess(QStringLiteral("VIEWRETURN"), -101, m_pView);
        break;
    case eNotifyDeviceLocked: {
        if (!m_bPrompted) {
            // An answer left from an earlier question (one answered after
            // its scan ended) is none of this scan's.
            CTaskCallback::SetMakeSure(0);
            // The answer is cleared before the page is asked, since a reset after this call could
            // wipe an answer given at once.
            if (m_pfnProcess)
                m_pfnProcess(QStringLiteral("DEVICE-LOCK"), 101, m_pView);
            m_bPrompted = true;
        }
        const int answer = CTaskCallback::GetMakeSure();
        if (answer == -1 || answer == 1) {
            // The question is closed here, so a device that locks again later in the scan leads to
            // a new one. Until an answer comes, each locked report just returns continue or
            // cancel.
            m_bPrompted = false;
            CTaskCallback::SetMakeSure(0);
            return answer == 1 ? eUnlockConfirmed : eUnlockDeclined;
        }
        break;
    }
    case eNotifyItemFound:
        if (m_nKind == eScanApps)
            pauseBetweenApps();
        if (!data)
            return eCallbackContinue;
        StoreItem(data);
        break;
    default:
        // A new notification that does not mean the end needs its own case, or it would be
        // answered here with the count so far.
        m_pfnRespond(m_nKind, m_nFound);
        break;
    }
    return IsCancelled() ? eCallbackCancel : eCallbackContinue;
}

bool CCtrlOneKeyScanCallback::StoreItem(void* data)
{
    QString name;
    long long size = 0;
    if (m_nKind == eScanApps) {
        AppResultInfo app;
        CGlobalData::InfoTransferToViewType(*static_cast<const CScanAppInfo*>(data), app);
        qCDebug(lcController) << "11CScanAppInfo() ... " << app.strAppName;
        name = app.strAppName;
        size = app.llTotalSize;
        CGlobalData::Update([app](CGlobalData& store) { store.m_obScanResultset.obLApps.append(app); });
    } else if (m_nKind == eScanPhotos) {
        PHOTO_INFO photo;
        CGlobalData::InfoTransferToViewType(*static_cast<const CScanFileInfo*>(data), photo);
        name = photo.strFileName;
        size = static_cast<long long>(photo.llFileSize);
        CGlobalData::Update([photo](CGlobalData& store) { store.m_obScanResultset.obLPhotos.append(photo); });
    } else {
        const ScanFileLists::FileList list = ScanFileLists::For(m_nKind);
        if (!list)
            return false;
        ScanResultInfo file;
        CGlobalData::InfoTransferToViewType(*static_cast<const CScanFileInfo*>(data), file);
        name = file.strFileName;
        size = CountedSize(file.llFileSize);
        CGlobalData::Update([file, list](CGlobalData& store) { (store.m_obScanResultset.*list).append(file); });
    }
    ++m_nFound;
    if (m_pfnProcess)
        m_pfnProcess(name, size, m_pView);
    return true;
}

long long CCtrlOneKeyScanCallback::CountedSize(long long size)
{
    if (m_nKind == eScanCompressPhotos || m_nKind == eScanTempFiles)
        return 0;
    if (m_nKind != eScanCrashLogs)
        return size;
    // With a threshold of 100, say, logs of 60, 50 and 30 count as 0, 110 and 30: the one that
    // crosses it brings in everything held back before.
    const unsigned long long before = m_llKindTotal;
    m_llKindTotal += static_cast<unsigned long long>(qMax<long long>(0, size));
    if (m_llKindTotal < kCrashLogThreshold)
        return 0;
    return before < kCrashLogThreshold ? static_cast<long long>(m_llKindTotal) : size;
}

void CCtrlOneKeyScanCallback::ReportNotStarted()
{
    if (!IsCancelled())
        m_pfnRespond(m_nKind, 0);
}

bool CCtrlOneKeyScanCallback::SkipsWhenCancelled() const
{
    return true;
}

void CCtrlOneKeyScanCallback::ReportCancelled()
{
    m_pfnRespond(m_nKind, 0);
}
