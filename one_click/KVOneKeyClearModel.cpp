/*
 * Drives the one-click pages: it registers them, posts scans and cleans to CController, and turns
 * the answers coming through CTaskCallback into page switches, totals and messages. Scan answers
 * are counted off against the queue m_obScanRequests, and the last answer of a request leads
 * through FinishScan to its result page. SlotClearCallBack splits clean reports into progress,
 * which adds up sizes, and ends, which book them. A device can leave during a run, so handlers
 * check the current page and the run's flags before they move anything.
 */
#include "KVOneKeyClearModel.h"

#include "AppManagerView.h"
#include "CController.h"
#include "CacheCleanProcessView.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "CommonTools.h"
#include "Delays.h"
#include "DeviceKeyName.h"
#include "ImageCompressionFinshed.h"
#include "ImageCompressionScanReslut.h"
#include "ImageExportBrowseView.h"
#include "JunkCleanScanResultView.h"
#include "KVMessageBox.h"
#include "KVStyleScanProcessView.h"
#include "LargeFilesCleanView.h"
#include "LargeFilesProcessView.h"
#include "MainView.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyExportStart.h"
#include "TaskExecuteView.h"
#include "UtilityTool.h"

#include <QDateTime>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
// These two statuses report one file of a run; any other status is taken as an end. Compression
// sends both: kExportProgress leads to the backup page and kProgress to the compressing page.
constexpr int kProgress = 18;
constexpr int kExportProgress = 71;

bool isProgress(int status)
{
    return status == kProgress || status == kExportProgress;
}

// The kinds a scan answers, each with its own row or rows.
constexpr int kJunkKinds[] = {eScanUserStorage, eScanPhotoCaches, eScanDownloadTemp, eScanCrashLogs,
                              eScanItunesCaches};
// Replayed to the quick-scan result when that page is built, so that kinds answered earlier get
// their rows too.
constexpr int kScanKinds[] = {eScanUserStorage, eScanPhotoCaches, eScanDownloadTemp, eScanCrashLogs, eScanItunesCaches,
                              eScanTempFiles,   eScanPhotos,      eScanLargeFiles,   eScanApps};

// Compares the whole code, so a kind combined with an action flag does not match.
bool isJunkKind(int code)
{
    return code == eScanUserStorage || code == eScanPhotoCaches || code == eScanDownloadTemp || code == eScanCrashLogs
           || code == eScanItunesCaches;
}

// The record a clear notification hands over: the receiver owns it.
void releaseRecord(int flag, int status, void* record)
{
    // A report may come without a record.
    if (!record)
        return;
    // The pointer has no type of its own, so flag and status must choose the same type here as the
    // casts in SlotClearCallBack. Deleting through the wrong type is undefined behaviour.
    if ((flag & eScanApps) && !isProgress(status))
        delete static_cast<AppResultInfo*>(record);
    else
        delete static_cast<ScanResultInfo*>(record);
}
} // namespace

KVOneKeyClearModel::KVOneKeyClearModel(QWidget* parent)
    : KVModel(parent)
    , m_nScanTaskCount(0)
    , m_nScanRespondCount(0)
    , m_llClearSize(0)
    , m_llAllClearSize(0)
    , m_llFreeSpaceBefore(0)
    , m_nExportCount(0)
    , m_nCompressCount(0)
    , m_llCompressSize(0)
    , m_nLargeExportCount(0)
    , m_pHomeView(nullptr)
    , m_pQuickResultView(nullptr)
    , m_pJunkView(nullptr)
    , m_pCacheView(nullptr)
    , m_pAppView(nullptr)
    , m_pPhotoResultView(nullptr)
    , m_pPhotoBrowseView(nullptr)
    , m_pLargeFilesView(nullptr)
    , m_nCleanPage(0)
    , m_bJunkCleaning(false)
    , m_bJunkFailed(false)
    , m_nJunkFailure(0)
    , m_bJunkStopped(false)
    , m_llJunkSize(0)
    , m_bCompressStopped(false)
    , m_bTempCleaning(false)
    , m_bTempSettling(false)
    , m_pTempSettleTimer(new QTimer(this))
{
    // The wait between the end of a temp clean and the reading of the free space. It is
    // single-shot, so each clean settles once.
    m_pTempSettleTimer->setObjectName(QStringLiteral("m_pTempSettleTimer"));
    m_pTempSettleTimer->setSingleShot(true);
    connect(m_pTempSettleTimer, &QTimer::timeout, this, &KVOneKeyClearModel::slotCacheCleanSettled);
    // Comes before the callbacks are connected: RefreshDeviceSpace uses m_pHomeView without a null
    // check.
    InitModel();
    CTaskCallback* bridge = CTaskCallback::GetInstance();
    connect(bridge, &CTaskCallback::signalOneKeyScanRespond, this, &KVOneKeyClearModel::SlotScanCallBack);
    connect(bridge, &CTaskCallback::signalOneKeyClearRespond, this, &KVOneKeyClearModel::SlotClearCallBack);
    connect(bridge, &CTaskCallback::signalOneKeyScanProcess, this, &KVOneKeyClearModel::slotScanProcess);
}

KVOneKeyClearModel::~KVOneKeyClearModel() = default;

// Builds and shows the home page at once, then registers the others with AddLazyPage. Their member
// pointers stay null until the page is built, which is why many methods test them.
void KVOneKeyClearModel::InitModel()
{
    m_pHomeView = new OneKeyCleanView(this);
    connect(m_pHomeView, &OneKeyCleanView::ShowNextView, this, &KVOneKeyClearModel::SlotOneKeyScanAll);
    connect(m_pHomeView, &OneKeyCleanView::onScanJunk, this, &KVOneKeyClearModel::SlotOneKeyScanJunk);
    connect(m_pHomeView, &OneKeyCleanView::onScanCache, this, &KVOneKeyClearModel::slotClearCache);
    connect(m_pHomeView, &OneKeyCleanView::onScanImage, this, &KVOneKeyClearModel::SlotOneKeyScanImage);
    connect(m_pHomeView, &OneKeyCleanView::onScanLargeFile, this, &KVOneKeyClearModel::SlotOneKeyScanLargeFile);
    connect(m_pHomeView, &OneKeyCleanView::onScanApps, this, &KVOneKeyClearModel::SlotOneKeyScanApp);
    AddWidget(ePageHome, m_pHomeView);
    SwitchPage(ePageHome);
    // Every other page is built the first time it is shown or asked for.
    InitQuickScan();
    InitJunkCleanScan();
    InitCacheClean();
    InitImageCompression();
    InitLargeFileClean();
    InitAppUninstall();
    // Home ends whatever run was opened from a quick-scan result.
    connect(m_pStackedWidget, &QStackedWidget::currentChanged, this, [](int page) {
        if (page == ePageHome)
            g_bIsOneKeyScan = false;
    });
}

// Registers one scan page. Its connection to signalScanProcess is made when it is built, and
// RequestScan builds it before posting, so it misses no report of its own scan.
void KVOneKeyClearModel::AddScanPage(int index, const QString& gif)
{
    AddLazyPage(index, [this, index, gif](QWidget* parent) {
        auto* page = new KVStyleScanProcessView(gSkin.GetImagePath() + gif, parent, OneKeyClearPageIndex(index));
        connect(page, &KVStyleScanProcessView::ShowNextView, this, &KVModel::SwitchPage);
        connect(this, &KVOneKeyClearModel::signalScanProcess, page, &KVStyleScanProcessView::slotOneKeyScanProcess);
        return page;
    });
}

void KVOneKeyClearModel::InitQuickScan()
{
    AddScanPage(ePageQuickScan, QStringLiteral("/files_scanning.gif"));
    AddLazyPage(ePageQuickScanResult, [this](QWidget* parent) {
        m_pQuickResultView = new OneKeyCleanResultView(parent);
        connect(m_pQuickResultView, &OneKeyCleanResultView::Rescan, this, &KVOneKeyClearModel::SlotOneKeyScanAll);
        connect(m_pQuickResultView, &OneKeyCleanResultView::onBackHome, this, &KVModel::SwitchPage);
        connect(this, &KVOneKeyClearModel::signalScanReturn, m_pQuickResultView,
                &OneKeyCleanResultView::UpdateResultInfo);
        // The four list pages open through slotClearFinishView, which sets g_bIsOneKeyScan so that
        // Done leads back to this result. Temporary files have no list to choose from, so their
        // signal starts the clean directly.
        connect(m_pQuickResultView, &OneKeyCleanResultView::ShowJunkView, this,
                &KVOneKeyClearModel::slotClearFinishView);
        connect(m_pQuickResultView, &OneKeyCleanResultView::ShowImageView, this,
                &KVOneKeyClearModel::slotClearFinishView);
        connect(m_pQuickResultView, &OneKeyCleanResultView::ShowLargeFilesView, this,
                &KVOneKeyClearModel::slotClearFinishView);
        connect(m_pQuickResultView, &OneKeyCleanResultView::ShowAppView, this,
                &KVOneKeyClearModel::slotClearFinishView);
        connect(m_pQuickResultView, &OneKeyCleanResultView::ShowCacheView, this, &KVOneKeyClearModel::slotClearCache);
        // The rows show what the scans found so far, and which of them were
        // cut off.
        for (int kind : m_obUnfinishedKinds)
            m_pQuickResultView->SetScanFinished(kind, false);
        for (int kind : kScanKinds)
            m_pQuickResultView->UpdateResultInfo(kind);
        return m_pQuickResultView;
    });
}

// A template because the end slots differ in class and parameters: some belong to KVModel, and
// slotScanPhotos takes no argument. The optional finish step runs once, when the page is built.
template <typename Slot>
void KVOneKeyClearModel::AddResultPage(int index, Slot endSlot,
                                       const std::function<void(ImageCompressionFinshed*)>& finish)
{
    AddLazyPage(index, [this, index, endSlot, finish](QWidget* parent) {
        auto* page = new ImageCompressionFinshed(parent, OneKeyClearPageIndex(index));
        connect(page, &ImageCompressionFinshed::onShowEndView, this, endSlot);
        if (finish)
            finish(page);
        return page;
    });
}

void KVOneKeyClearModel::InitJunkCleanScan()
{
    AddScanPage(ePageJunkScan, QStringLiteral("files_scanning.gif"));
    AddLazyPage(ePageJunkResult, [this](QWidget* parent) {
        m_pJunkView = new JunkCleanScanResultView(parent);
        connect(m_pJunkView, &JunkCleanScanResultView::onShowJunkCleanProess, this,
                &KVOneKeyClearModel::slotJunkCleanStart);
        connect(m_pJunkView, &JunkCleanScanResultView::onBack, this, &KVModel::SwitchPage);
        // Connected before the loop below, which catches up on the kinds answered before this page
        // existed. Later answers arrive through the signal.
        connect(this, &KVOneKeyClearModel::signalScanReturn, m_pJunkView, &JunkCleanScanResultView::UpdateResult);
        // The rows show what the scans found so far.
        for (int kind : kJunkKinds)
            m_pJunkView->UpdateResult(kind);
        return m_pJunkView;
    });
    AddLazyPage(ePageJunkCleaning, [this](QWidget* parent) {
        auto* cleaning = new TaskExecuteView(parent, ePageJunkCleaning);
        connect(cleaning, &TaskExecuteView::onClickedCancel, this, &KVOneKeyClearModel::slotJunkCleanStopped);
        return cleaning;
    });
    AddResultPage(ePageJunkDone, &KVModel::SwitchPage, [](ImageCompressionFinshed* page) {
        page->setResultText(tr("Congratulations! Cleanup completed."), tr("has been released!"));
    });
    AddResultPage(ePageJunkStopped, &KVModel::SwitchPage);
}

void KVOneKeyClearModel::InitCacheClean()
{
    AddLazyPage(ePageTempCleaning, [this](QWidget* parent) {
        m_pCacheView = new CacheCleanProcessView(parent);
        connect(m_pCacheView, &CacheCleanProcessView::onShowNextView, this, &KVModel::SwitchPage);
        connect(m_pCacheView, &CacheCleanProcessView::onClickedCancel, this,
                &KVOneKeyClearModel::slotCacheClickedCancel);
        return m_pCacheView;
    });
    AddResultPage(ePageTempDone, &KVOneKeyClearModel::slotFreshData);
    AddResultPage(ePageTempStopped, &KVModel::SwitchPage);
}

void KVOneKeyClearModel::AddProgressPage(int index)
{
    AddLazyPage(index, [this, index](QWidget* parent) {
        auto* page = new LargeFilesProcessView(parent, OneKeyClearPageIndex(index));
        connect(page, &LargeFilesProcessView::onShowNextView, this, &KVModel::SwitchPage);
        return page;
    });
}

void KVOneKeyClearModel::InitImageCompression()
{
    AddScanPage(ePagePhotoScan, QStringLiteral("photos_scanning.gif"));
    AddLazyPage(ePagePhotoResult, [this](QWidget* parent) {
        m_pPhotoResultView = new ImageCompressionScanReslut(parent);
        // GetScanResult skips this page while it is unbuilt, so the page has to read the present
        // results itself here.
        m_pPhotoResultView->InitResult();
        connect(m_pPhotoResultView, &ImageCompressionScanReslut::onShowBackView, this, &KVModel::SwitchPage);
        connect(m_pPhotoResultView, &ImageCompressionScanReslut::onCompressView, this,
                &KVOneKeyClearModel::SlotInitExpressionImage);
        connect(m_pPhotoResultView, &ImageCompressionScanReslut::onExportView, this,
                &KVOneKeyClearModel::SlotInitExporeImage);
        return m_pPhotoResultView;
    });
    // One run uses both pages: CleanProgress switches between them as backup and compression
    // reports come in. Stop on either leads to the same slot.
    for (int index : {ePagePhotoBackup, ePagePhotoCompressing}) {
        AddLazyPage(index, [this, index](QWidget* parent) {
            auto* page = new TaskExecuteView(parent, OneKeyClearPageIndex(index));
            connect(page, &TaskExecuteView::onClickedCancel, this, &KVOneKeyClearModel::slotClickedCancel);
            return page;
        });
    }
    AddResultPage(ePageCompressDone, &KVOneKeyClearModel::slotFreshData);
    AddResultPage(ePageCompressStopped, &KVOneKeyClearModel::slotFreshData);
    AddLazyPage(ePagePhotoBrowse, [this](QWidget* parent) {
        m_pPhotoBrowseView = new ImageExportBrowseView(parent);
        connect(m_pPhotoBrowseView, &ImageExportBrowseView::onBackScanReslutView, this, &KVModel::SwitchPage);
        connect(m_pPhotoBrowseView, &ImageExportBrowseView::onStartExport, this, &KVOneKeyClearModel::slotCleanStarted);
        connect(m_pPhotoBrowseView, &ImageExportBrowseView::onStartDelete, this, &KVOneKeyClearModel::slotCleanStarted);
        // The member has to be set first, since FillPhotoBrowser does nothing while it is null.
        // The same order is needed for FillLargeFiles and FillApps.
        FillPhotoBrowser();
        return m_pPhotoBrowseView;
    });
    AddProgressPage(ePagePhotoExporting);
    AddProgressPage(ePagePhotoDeleting);
    AddResultPage(ePagePhotoDeleted, &KVOneKeyClearModel::slotScanPhotos);
    AddResultPage(ePagePhotoExported, &KVOneKeyClearModel::slotFreshData);
}

void KVOneKeyClearModel::InitLargeFileClean()
{
    AddScanPage(ePageLargeFileScan, QStringLiteral("files_scanning.gif"));
    AddResultPage(ePageNoLargeFile, &KVModel::SwitchPage);
    AddLazyPage(ePageLargeFileList, [this](QWidget* parent) {
        m_pLargeFilesView = new LargeFilesCleanView(parent);
        connect(m_pLargeFilesView, &LargeFilesCleanView::onShowBackView, this, &KVModel::SwitchPage);
        connect(m_pLargeFilesView, &LargeFilesCleanView::onShowNextLargeFilesDeleteView, this,
                &KVOneKeyClearModel::slotCleanStarted);
        connect(m_pLargeFilesView, &LargeFilesCleanView::onShowNextLargeFilesExportView, this,
                &KVOneKeyClearModel::slotLargeFilesExport);
        FillLargeFiles();
        return m_pLargeFilesView;
    });
    AddProgressPage(ePageLargeFileExporting);
    AddProgressPage(ePageLargeFileDeleting);
    AddResultPage(ePageLargeFileExported, &KVOneKeyClearModel::slotFreshData);
    AddResultPage(ePageLargeFileDeleted, &KVOneKeyClearModel::slotFreshData);
}

void KVOneKeyClearModel::InitAppUninstall()
{
    AddScanPage(ePageAppScan, QStringLiteral("/apps_uninstall_sanning.gif"));
    AddLazyPage(ePageAppList, [this](QWidget* parent) {
        m_pAppView = new AppManagerView(parent);
        connect(m_pAppView, &AppManagerView::onShowBackView, this, &KVModel::SwitchPage);
        connect(m_pAppView, &AppManagerView::onUninstallCheckedApp, this, &KVModel::SwitchPage);
        FillApps();
        return m_pAppView;
    });
    // This is the page on which Continue is visible; its signal carries ePageAppList, so
    // SwitchPage takes the user back to the list.
    AddResultPage(ePageAppRemoved, &KVOneKeyClearModel::slotFreshData, [this](ImageCompressionFinshed* removed) {
        connect(removed, &ImageCompressionFinshed::onShowNextView, this, &KVModel::SwitchPage);
    });
}

// A run counts as under way exactly when it has a name, so a new kind of run needs an entry in
// RunUnderWayName.
bool KVOneKeyClearModel::RunUnderWay() const
{
    return !RunUnderWayName().isEmpty();
}

// Judged by the page in view, not by the request queue: a scan whose page was left does not count,
// though its answers may still be due.
bool KVOneKeyClearModel::RunUnderWayIsScan() const
{
    // A scan the user stopped is not cut off by the device.
    const auto* scan = qobject_cast<const KVStyleScanProcessView*>(BuiltPage(CurrentPage()));
    return scan && !scan->IsStopScan();
}

// A scan page that was stopped falls through to the second switch, which has no case for it and
// returns an empty name.
QString KVOneKeyClearModel::RunUnderWayName() const
{
    if (RunUnderWayIsScan()) {
        switch (CurrentPage()) {
        case ePageQuickScan:
            return tr("The Quick Scan");
        case ePageJunkScan:
            return tr("The Junk Files scan");
        case ePagePhotoScan:
            return tr("The Photos scan");
        case ePageLargeFileScan:
            return tr("The Large Files scan");
        // The app scan is the one scan page left once the four cases above are ruled out.
        default:
            return tr("The Apps scan");
        }
    }
    switch (CurrentPage()) {
    case ePageJunkCleaning:
        return tr("Junk Files cleanup");
    case ePageTempCleaning:
        // During the settling wait the clean itself is over, so losing the device then interrupts
        // nothing.
        return m_bTempCleaning && !m_bTempSettling ? tr("Temp Files cleanup") : QString();
    case ePagePhotoBackup:
    case ePagePhotoCompressing:
        return tr("Backup & Compress of photos");
    case ePagePhotoExporting:
        return tr("Export of photos");
    case ePagePhotoDeleting:
        return tr("Backup & Delete of photos");
    case ePageLargeFileExporting:
        return tr("Export of large files");
    case ePageLargeFileDeleting:
        return tr("Back Up & Delete of large files");
    case ePageAppList:
        return m_pAppView && m_pAppView->IsRunning() ? tr("App removal") : QString();
    default:
        return QString();
    }
}

// Builds the page if needed. The result is null when the index belongs to another class, such as
// ePageTempCleaning, so callers test it.
KVStyleScanProcessView* KVOneKeyClearModel::ScanPage(int index)
{
    return qobject_cast<KVStyleScanProcessView*>(Page(index));
}

// Callers use the result without a null test, so the index must be one registered through
// AddResultPage.
ImageCompressionFinshed* KVOneKeyClearModel::ResultPage(int index)
{
    return qobject_cast<ImageCompressionFinshed*>(Page(index));
}

TaskExecuteView* KVOneKeyClearModel::TaskPage(int index)
{
    return qobject_cast<TaskExecuteView*>(Page(index));
}

void KVOneKeyClearModel::SetTabsEnabled(bool enabled)
{
    if (MainView* window = MainView::GetMainView())
        window->SetControlWidgetEnabled(enabled);
}

// ---- Scans ----

void KVOneKeyClearModel::SlotOneKeyScanAll()
{
    RequestScan(ePageQuickScan, eScanRequestAll, true);
}

void KVOneKeyClearModel::SlotOneKeyScanJunk()
{
    g_bIsOneKeyScan = false;
    RequestScan(ePageJunkScan, eScanRequestJunk, false);
}

void KVOneKeyClearModel::SlotOneKeyScanCache()
{
    SetTabsEnabled(false);
    m_nScanRespondCount = 0;
    m_llFreeSpaceBefore = quint64(qMax<qint64>(0, CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace));
    RequestScan(ePageTempCleaning, eScanTempFiles, false);
}

void KVOneKeyClearModel::SlotOneKeyScanImage()
{
    g_bIsOneKeyScan = false;
    RequestScan(ePagePhotoScan, eScanRequestPhotos, true);
}

void KVOneKeyClearModel::SlotOneKeyScanLargeFile()
{
    g_bIsOneKeyScan = false;
    RequestScan(ePageLargeFileScan, eScanLargeFiles, true);
}

void KVOneKeyClearModel::SlotOneKeyScanApp()
{
    g_bIsOneKeyScan = false;
    RequestScan(ePageAppScan, eScanApps, false);
}

// Starts a scan, or parks it while answers of an earlier one are due. There is one waiting place,
// so a newer request replaces a parked one. The page is reset and the tabs are closed in both
// cases.
void KVOneKeyClearModel::RequestScan(int page, int flag, bool estimateFromUsedSpace)
{
    // Each scan starts outside any quick-scan result; the quick scan's own
    // result opens one when it ends.
    g_bIsOneKeyScan = false;
    SetTabsEnabled(false);
    if (KVStyleScanProcessView* view = ScanPage(page)) {
        view->scanCallBackNotify();
        if (estimateFromUsedSpace)
            view->ProgressChangeView();
        else
            view->ProgressInitView();
    }
    m_nScanRespondCount = 0;
    // The scan empties the photo list the browser's tiles point into.
    if ((flag & eScanRequestPhotos) && m_pPhotoBrowseView)
        m_pPhotoBrowseView->ClearPhotos();
    if (m_obScanRequests.isEmpty()) {
        PostScan(page, flag);
    } else {
        // Answers of an earlier request are still to come: this request is
        // posted once they are in, so its own answers are told apart and the
        // earlier request's cancel stays in force meanwhile.
        for (ScanRequest& earlier : m_obScanRequests)
            earlier.bAborted = true;
        m_obWaitingRequest.nFlag = flag;
        m_obWaitingRequest.nPage = page;
        // No answer is expected for the parked request until PostScan sends it and learns the
        // number.
        m_nScanTaskCount = 0;
    }
    // The page has to be current before answers are handled: SlotScanCallBack neither finishes a
    // request nor posts a parked one when another page is shown.
    SwitchPage(page);
}

// The controller returns how many tasks it posted, which is the number of answers to wait for.
// Without any task nothing is queued; an entry that gets no answer would hold up each later
// request.
void KVOneKeyClearModel::PostScan(int page, int flag)
{
    m_nScanTaskCount = CController::GetInstance()->PostOneKeyScanTask(ONE_KEY_TASK_FLAG(flag), ScanPage(page));
    if (flag == eScanRequestAll)
        UtilityTool::WriteToLogFile("PostOneKeyScanTask Quick Scan");
    if (m_nScanTaskCount <= 0)
        return;
    ScanRequest request;
    request.nFlag = flag;
    request.nPage = page;
    request.nExpected = m_nScanTaskCount;
    m_obScanRequests.append(request);
}

void KVOneKeyClearModel::slotScanProcess(QString name, qlonglong size, void* ptr)
{
    // Only the request being answered reaches the pages, and only while it
    // has not been given up.
    if (m_obScanRequests.isEmpty() || m_obScanRequests.first().bAborted)
        return;
    if (name == QLatin1String("VIEWRETURN") && size == -101) {
        // Of a scan of several kinds only the kind given up is left out: its
        // end report comes next, and the other kinds go on.
        ScanRequest& front = m_obScanRequests.first();
        // The mark on the front request holds for its next answer only; SlotScanCallBack reads and
        // clears it.
        if (front.nExpected > 1) {
            front.bKindGivenUp = true;
            return;
        }
        // This report still goes out to the page below. Later ones are dropped by the test at the
        // top, and SlotScanCallBack will count the answer without acting on it.
        front.bAborted = true;
    }
    emit signalScanProcess(name, size, ptr);
}

// Assigns each answer to the oldest request, since answers carry no request number. With nExpected
// 5, the fifth answer makes nReceived 5 and ends the request. Answers of aborted requests are
// counted too, or the next request would be charged with them.
void KVOneKeyClearModel::SlotScanCallBack(int nScanFlags, int nCount)
{
    if (m_obScanRequests.isEmpty())
        return;
    ScanRequest& front = m_obScanRequests.first();
    ++front.nReceived;
    const bool givenUp = front.bKindGivenUp;
    front.bKindGivenUp = false;
    // A copy, because removeFirst() below ends the life of the element that front refers to.
    const ScanRequest request = front;
    // The finished request leaves the queue before FinishScan runs, so a scan started from there
    // does not find it still pending.
    const bool last = request.nReceived >= request.nExpected;
    if (last)
        m_obScanRequests.removeFirst();

    if (!request.bAborted) {
        // A kind answered after a Stop, or given up, is only part of the truth.
        KVStyleScanProcessView* page = ScanPage(request.nPage);
        // A request without a scan page cannot have been stopped, so its answer counts as finished
        // unless its kind was given up.
        const bool finished = !givenUp && !(page && page->IsStopScan());
        if (finished)
            m_obUnfinishedKinds.remove(nScanFlags);
        else
            m_obUnfinishedKinds.insert(nScanFlags);
        if (m_pQuickResultView)
            m_pQuickResultView->SetScanFinished(nScanFlags, finished);
        // The running total adds what the result's row does: for the
        // temporary files their estimate, not the files found.
        if (finished && page && nScanFlags == eScanTempFiles)
            page->AddFound(CommonTools::getCacheSize());
        emit signalScanReturn(nScanFlags);
        // Aborted requests are left out, so this counts the answers that reached the pages since
        // the last RequestScan.
        ++m_nScanRespondCount;
        UtilityTool::WriteToLogFile("Get PostOneKeyScanTask");
        // A request whose page was left meanwhile (device removed, another
        // page chosen) moves no page when it ends.
        if (last && CurrentPage() == request.nPage)
            FinishScan(request, nScanFlags, nCount);
    }

    // The last earlier answer is in, so the parked request can go out. If the user has left its
    // page meanwhile, it is dropped.
    if (m_obScanRequests.isEmpty() && m_obWaitingRequest.nFlag != 0) {
        const ScanRequest waiting = m_obWaitingRequest;
        // Emptied before posting, so the same request cannot be sent twice.
        m_obWaitingRequest = ScanRequest();
        if (CurrentPage() == waiting.nPage)
            PostScan(waiting.nPage, waiting.nFlag);
    }
}

// Moves from the scan page to the result that fits the request. Kind and count are those of the
// last answer, so for a single-kind scan they describe the whole: a large-file scan with count 0
// opens ePageNoLargeFile.
void KVOneKeyClearModel::FinishScan(const ScanRequest& request, int kind, int count)
{
    KVStyleScanProcessView* page = ScanPage(request.nPage);
    const bool stopped = page && page->IsStopScan();
    switch (request.nFlag) {
    case eScanLargeFiles:
    case eScanApps:
    case eScanTempFiles:
        if (stopped)
            SwitchPage(ePageHome);
        else if (kind == eScanApps)
            SwitchPage(ePageAppList);
        else if (kind == eScanLargeFiles)
            SwitchPage(count != 0 ? ePageLargeFileList : ePageNoLargeFile);
        else if (kind == eScanTempFiles)
            SwitchPage(ePageTempDone);
        break;
    case eScanRequestPhotos:
        // A stopped photo scan goes back home, but the photo views are refilled all the same,
        // because the scan has changed the list they show.
        SwitchPage(stopped ? ePageHome : ePagePhotoResult);
        if (m_pPhotoResultView)
            m_pPhotoResultView->InitResult();
        FillPhotoBrowser();
        break;
    case eScanRequestJunk:
        SwitchPage(stopped ? ePageHome : ePageJunkResult);
        break;
    case eScanRequestAll:
        UtilityTool::WriteToLogFile("Get PostOneKeyScanTask Quick Scan");
        // A stopped quick scan comes here as well; its cut-off rows are marked through
        // SetScanFinished. Showing the page also builds it, so m_pQuickResultView can be used on
        // the next line.
        SwitchPage(ePageQuickScanResult);
        m_pQuickResultView->UpdateClearSize(0, 0);
        // Set after the switch, so that Done on a page opened from this result leads back here.
        g_bIsOneKeyScan = true;
        FillPhotoBrowser();
        break;
    default:
        break;
    }
    SetTabsEnabled(true);
    GetScanResult();
}

void KVOneKeyClearModel::FillPhotoBrowser()
{
    // An unbuilt browser is filled when it is built.
    if (!m_pPhotoBrowseView)
        return;
    // The browser gets the address of the shared list and its tiles point into it. Whoever changes
    // the list has to clear or refill the browser, as RequestScan and RefreshPhotos do.
    m_pPhotoBrowseView->setExportBrowseData(&CGlobalData::GetInstance()->m_obScanResultset.obLPhotos);
    m_pPhotoBrowseView->InitComboBox();
    m_pPhotoBrowseView->Refill();
}

// For use after a run that changed photos: the lists and the browser are filled first, then the
// signal lets the result rows recount.
void KVOneKeyClearModel::RefreshPhotos()
{
    GetScanResult();
    FillPhotoBrowser();
    emit signalScanReturn(eScanPhotos);
}

void KVOneKeyClearModel::RefreshDeviceSpace()
{
    // The device is asked first, so that the home page shows the new figures and not the ones from
    // before the clean.
    CController::GetInstance()->GetIOSDeviceDetailInfo();
    m_pHomeView->RefreshDevInfo();
}

void KVOneKeyClearModel::GetScanResult()
{
    // Pages not built yet read the lists when they are.
    if (m_pPhotoResultView)
        m_pPhotoResultView->InitResult();
    FillLargeFiles();
    FillApps();
}

void KVOneKeyClearModel::FillLargeFiles()
{
    if (!m_pLargeFilesView)
        return;
    // Handed over by address like the photo list, so the page works on the shared result set.
    m_pLargeFilesView->SetLargeFilesList(&CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles);
    m_pLargeFilesView->initCheckBox();
}

void KVOneKeyClearModel::FillApps()
{
    if (!m_pAppView)
        return;
    m_pAppView->initCheckBox();
    m_pAppView->SetAppList(CGlobalData::GetInstance()->m_obScanResultset.obLApps);
}

void KVOneKeyClearModel::AddReleased(quint64 bytes)
{
    // Before a quick scan ended its result is not built, and nothing counts yet.
    if (m_pQuickResultView)
        m_pQuickResultView->UpdateClearSize(bytes, 1);
}

// ---- Cleans ----

void KVOneKeyClearModel::SlotClearCallBack(int nScanFlags, int nNtStatus, void* pData)
{
    // Apps are tested by bit and handled apart, because their end reports carry an AppResultInfo.
    // On every path the record is released last, once the handlers are through; none of them may
    // keep the pointer.
    if (nScanFlags & eScanApps) {
        if (!isProgress(nNtStatus))
            AppRemovalEnded(static_cast<const AppResultInfo*>(pData), nNtStatus == eTaskEndFinished);
        releaseRecord(nScanFlags, nNtStatus, pData);
        return;
    }
    if (isProgress(nNtStatus))
        CleanProgress(nScanFlags, nNtStatus, static_cast<const ScanResultInfo*>(pData));
    else
        CleanEnded(nScanFlags, nNtStatus);
    releaseRecord(nScanFlags, nNtStatus, pData);
}

void KVOneKeyClearModel::AppRemovalEnded(const AppResultInfo* app, bool removed)
{
    // Answers come in the order of the queue; one that finds no run, or
    // another app first (a run left when the device went), is not this run's.
    const AppResultInfo* queued = m_pAppView ? m_pAppView->CurrentRemoval() : nullptr;
    // Matching by app id keeps a late answer of an abandoned run from advancing the present one.
    if (!queued || !app || app->strAppId != queued->strAppId)
        return;
    if (removed) {
        // Counted with its answer: a run the device leaves keeps what it freed.
        const quint64 freed = quint64(qMax<qint64>(0, queued->llTotalSize));
        CountClean(freed);
        AddReleased(freed);
    } else {
        // Still on the device: it stays in the list.
        AppResultInfo kept = *queued;
        // Unticked, so a failed app is not taken along by the next removal unless the user ticks
        // it again.
        kept.bIsChecked = false;
        CGlobalData::GetInstance()->m_obScanResultset.obLApps.append(kept);
    }
    // True means that more apps are queued. UpdateView moves the queue on, so queued must not be
    // used after this call.
    if (m_pAppView->UpdateView(removed))
        return;
    // The run's end is counted (its bytes are in already).
    CountClean(0);
    RefreshDeviceSpace();
    ImageCompressionFinshed* result = ResultPage(ePageAppRemoved);
    const quint64 freed = m_pAppView->getAllUninstallSize();
    result->setViewData(freed);
    const QStringList failed = m_pAppView->FailedRemovals();
    if (failed.isEmpty())
        result->ShowOwnForm();
    else if (m_pAppView->RemovedCount() == 0)
        result->ShowFailed(tr("No apps were removed."));
    else
        result->ShowFailed(tr("Some apps could not be removed."));
    // Remembered so that the list can be put in order even when the page was left, while the page
    // switch and the tabs depend on it.
    const bool shown = CurrentPage() == ePageAppList;
    m_pAppView->initCheckBox();
    // The apps left keep their places; a failed one keeps its mark.
    QList<AppResultInfo>& apps = CGlobalData::GetInstance()->m_obScanResultset.obLApps;
    // Failed apps were appended at the end of the list, so the order the page showed is used to
    // put them back.
    const QStringList order = m_pAppView->AppIds();
    std::stable_sort(apps.begin(), apps.end(), [&order](const AppResultInfo& a, const AppResultInfo& b) {
        // indexOf gives -1 for an app the page does not know. As uint that is 4294967295, so such
        // an app sorts behind all known ones, and the stable sort keeps several of them in their
        // present order.
        return uint(order.indexOf(a.strAppId)) < uint(order.indexOf(b.strAppId));
    });
    m_pAppView->SetAppList(apps);
    // Follows SetAppList, so that the marks go onto the refilled list.
    m_pAppView->MarkFailed(failed);
    m_pAppView->setEnabled(true);
    m_pAppView->SLOT_UninstallFinshed();
    // A device that left meanwhile: the main window has moved on already.
    if (!shown)
        return;
    SwitchPage(ePageAppRemoved);
    SetTabsEnabled(true);
    emit signalScanReturn(eScanApps);
}

void KVOneKeyClearModel::CleanProgress(int code, int status, const ScanResultInfo* file)
{
    // A missing record or a negative size counts as 0; converted directly, -1 would become an
    // enormous unsigned number.
    const quint64 size = file ? quint64(qMax<qint64>(0, file->llFileSize)) : 0;
    if (isJunkKind(code)) {
        // Files removed after a Stop (the one under way) count as well.
        if (m_bJunkCleaning && status == kProgress) {
            m_llJunkSize += size;
            // The stopped page is already in view then, so its figure grows with each late report.
            if (m_bJunkStopped)
                ResultPage(ePageJunkStopped)->setViewData(m_llJunkSize);
        }
        return;
    }
    // Reports of a run that was stopped, or whose page was left, move nothing.
    if (m_nCleanPage == 0)
        return;
    // The code holds kind and action together, so each case has to name the full combination.
    switch (code) {
    case eScanPhotos | eActionExport:
    case eScanPhotos | eActionExportDelete:
    case eScanLargeFiles | eActionExportDelete:
        m_llClearSize += size;
        break;
    case eScanLargeFiles | eActionExport:
        m_llClearSize += size;
        // The export page counts files, so each report raises the number as well as the bytes.
        emit signalLargeExport(++m_nLargeExportCount);
        break;
    case eScanCompressPhotos:
        // Photos compressed after a Stop (the one under way) count as well.
        if (m_bCompressStopped) {
            if (status == kProgress) {
                // Counts three quarters of the photo as released: 8000000 bytes add 6000000. It is
                // the same rule as in UpdateClearedSize.
                m_llCompressSize += size * 75 / 100;
                ResultPage(ePageCompressStopped)->setLargeFilesData(m_llCompressSize);
            }
            break;
        }
        if (CurrentPage() != ePagePhotoBackup && CurrentPage() != ePagePhotoCompressing)
            break;
        if (status == kProgress) {
            SwitchPage(ePagePhotoCompressing);
            ++m_nCompressCount;
            m_llCompressSize += size * 75 / 100;
            // The end page keeps its own sum beside m_llCompressSize. Both add the same share for
            // each photo, so the figure shown by EndUpdate matches the one booked for the run.
            ResultPage(ePageCompressDone)->UpdateClearedSize(size);
            emit signalExpression(m_nCompressCount, m_llCompressSize);
        } else {
            // The other progress status reports a photo backed up. The pages may alternate photo
            // by photo, each keeping its own count.
            SwitchPage(ePagePhotoBackup);
            emit signalExport(++m_nExportCount);
        }
        break;
    default:
        break;
    }
}

// Adds to the total since the last ResetTotalSize and writes that total, not the addition: runs of
// 200 and 300 bytes leave 500 in the record. With 0 only the date of the record is renewed.
void KVOneKeyClearModel::CountClean(quint64 bytes)
{
    m_llAllClearSize += bytes;
    setLastClearInfo(m_llAllClearSize);
}

void KVOneKeyClearModel::CleanEnded(int code, int status)
{
    if (isJunkKind(code)) {
        JunkCleanEnded(status);
        return;
    }
    if (code == eScanTempFiles) {
        TempCleanEnded(status);
        return;
    }
    if (code == eScanCompressPhotos) {
        CompressionEnded(status);
        return;
    } else if (code == (eScanPhotos | eActionExport) || code == (eScanPhotos | eActionExportDelete)
               || code == (eScanLargeFiles | eActionExport) || code == (eScanLargeFiles | eActionExportDelete)) {
        ExportEnded(code, status);
        return;
    }
    // For a code that none of the handlers above takes, opening the tabs is all that is done.
    SetTabsEnabled(true);
}

// exec() runs its own event loop, so further reports can arrive while the box is open. Callers
// therefore settle their state and switch the page first, and call this last.
void KVOneKeyClearModel::TellFailure(int status)
{
    KVMessageBox box(tr("The files could not be processed for some unknown errors. Please try it again. (Error code: %1)")
                         .arg(status),
                     QString(), KVMessageBox::Ok, this);
    box.exec();
}

// Ends a compression run in one of three ways: stopped, failed or done. Device space and photo
// lists are refreshed before the choice, because even a broken-off run may have changed photos.
void KVOneKeyClearModel::CompressionEnded(int status)
{
    const int page = m_nCleanPage;
    // Cleared at once, so that a second end of the same run returns just below.
    m_nCleanPage = 0;
    if (page == 0)
        return;
    RefreshDeviceSpace();
    RefreshPhotos();
    if (status == kOneKeyCleanStopped && !m_bCompressStopped) {
        // Cancelled from outside its page (Exit, a device that left): the
        // run ends as its Stop ends it, no failure.
        m_bCompressStopped = true;
        // If the page was left, only the booking below takes place and no page is shown.
        if (CurrentPage() == ePagePhotoBackup || CurrentPage() == ePagePhotoCompressing) {
            SetTabsEnabled(true);
            SetOpenDir(QStringLiteral("/Compress"));
            ResultPage(ePageCompressStopped)->setExpendDir(m_strOpenDir);
            SwitchPage(ePageCompressStopped);
        }
    }
    if (m_bCompressStopped) {
        // The stopped page showed the end already; now every photo of the
        // run is in its figure and in the total.
        m_bCompressStopped = false;
        // CleanProgress went on adding late photos after the Stop, so this replaces the
        // provisional figure that slotClickedCancel showed.
        ResultPage(ePageCompressStopped)->setLargeFilesData(m_llCompressSize);
        AddReleased(m_llCompressSize);
        CountClean(m_llCompressSize);
        m_llCompressSize = 0;
        return;
    }
    // A page left meanwhile (device removed): the main window has moved on
    // and keeps the tabs as it needs them.
    const bool shown = CurrentPage() == ePagePhotoBackup || CurrentPage() == ePagePhotoCompressing;
    if (shown)
        SetTabsEnabled(true);
    SetOpenDir(QStringLiteral("/Compress"));
    if (status != kOneKeyCleanDone) {
        // Nothing counts as saved when the driver says the run failed.
        m_llCompressSize = 0;
        ImageCompressionFinshed* stopped = ResultPage(ePageCompressStopped);
        stopped->setExpendDir(m_strOpenDir);
        // The page may still show the sum of an earlier stopped run, so it is set back to 0.
        stopped->setLargeFilesData(0);
        if (!shown)
            return;
        SwitchPage(ePageCompressStopped);
        TellFailure(status);
        return;
    }
    // Read before m_llCompressSize is cleared below; the total and the quick-scan result need the
    // same value.
    if (m_pPhotoResultView)
        m_pPhotoResultView->SetCompressData(m_llCompressSize);
    AddReleased(m_llCompressSize);
    CountClean(m_llCompressSize);
    m_llCompressSize = 0;
    ImageCompressionFinshed* done = ResultPage(ePageCompressDone);
    done->setExpendDir(m_strOpenDir);
    // Closes the page's own sum and shows it, so the next run starts again from 0.
    done->EndUpdate();
    done->setResultText(tr("Congratulations! Compressed successfully."), tr("has been released!"));
    done->SetLargeIcon(QStringLiteral("succeed_icon.gif"));
    if (shown)
        SwitchPage(ePageCompressDone);
}

// Ends an export or an export with deletion, of photos or of large files. A code of eScanPhotos
// with eActionExportDelete, for example, expects ePagePhotoDeleting as the progress page and ends
// on ePagePhotoDeleted.
void KVOneKeyClearModel::ExportEnded(int code, int status)
{
    const int page = m_nCleanPage;
    m_nCleanPage = 0;
    const bool photos = code & eScanPhotos;
    // Tells the two actions apart only as long as eActionExport shares no bit with
    // eActionExportDelete.
    const bool deleting = code & eActionExportDelete;
    const int progress = photos ? (deleting ? ePagePhotoDeleting : ePagePhotoExporting)
                                : (deleting ? ePageLargeFileDeleting : ePageLargeFileExporting);
    const int index = photos ? (deleting ? ePagePhotoDeleted : ePagePhotoExported)
                             : (deleting ? ePageLargeFileDeleted : ePageLargeFileExported);
    // Taken and cleared before the early returns, so no run passes its bytes on to the next.
    const quint64 bytes = m_llClearSize;
    m_llClearSize = 0;
    // An end whose progress page was left (device removed) moves no page;
    // what the run deleted still counts.
    if (page != progress || CurrentPage() != progress) {
        // Only the record is written here. Comparing the stored page with the expected one keeps
        // the bytes of a different run from being counted under this code.
        if (deleting && page == progress && bytes > 0)
            CountClean(bytes);
        return;
    }
    SetTabsEnabled(true);
    SetOpenDir(photos ? QStringLiteral("/Export") : QStringLiteral("/Large"));
    ImageCompressionFinshed* result = ResultPage(index);
    result->setExpendDir(m_strOpenDir);
    // What was deleted counts, also when the run failed part-way; the lists
    // hold again what is still on the device.
    if (deleting) {
        result->setViewData(bytes);
        CountClean(bytes);
        AddReleased(bytes);
        RefreshDeviceSpace();
        if (photos)
            RefreshPhotos();
        else
            GetScanResult();
        emit signalScanReturn(photos ? eScanPhotos : eScanLargeFiles);
    }
    // When deleting, the figure set above stays, as those files are gone. An export that did not
    // finish shows 0.
    if (status == kOneKeyCleanStopped) {
        // Cancelled from outside its page (Exit): stopped, not failed.
        result->ShowFailed(deleting ? tr("Deleting stopped!") : tr("Exporting stopped!"));
        if (!deleting)
            result->setViewData(0);
        SwitchPage(index);
        return;
    }
    if (status != kOneKeyCleanDone) {
        result->ShowFailed(deleting ? tr("Deleting failed!") : tr("Exporting failed!"));
        if (!deleting)
            result->setViewData(0);
        // The page changes before the box opens, so the user reads the message over the page that
        // reports the failure.
        SwitchPage(index);
        TellFailure(status);
        return;
    }
    // Result pages are reused, so the title and icon of an earlier failed run have to be undone
    // first.
    result->ShowOwnForm();
    if (!deleting)
        result->setViewData(bytes);
    SwitchPage(index);
}

// Called once for each kind of the clean; the work below the countdown is done for the last one
// only.
void KVOneKeyClearModel::JunkCleanEnded(int status)
{
    // Ends of a clean whose page was left move nothing.
    if (!m_bJunkCleaning)
        return;
    // Keeps the first failure: if two kinds fail with different codes, the box shows the earlier
    // one. The other kinds still run to their end.
    if (status != kOneKeyCleanDone && status != kOneKeyCleanStopped && !m_bJunkFailed) {
        m_bJunkFailed = true;
        m_nJunkFailure = status;
    }
    // The view sets this count when it posts its requests. With three ticked rows, the first two
    // ends leave 2 and 1 and return here; the third leaves 0 and goes on. m_pJunkView exists, as
    // its own signal started the clean.
    if (--m_pJunkView->m_nClearTaskCount > 0)
        return;
    // Both are reset before the signals below go out, so a report arriving after the last end adds
    // nothing.
    m_bJunkCleaning = false;
    const quint64 bytes = m_llJunkSize;
    m_llJunkSize = 0;
    // Every kind's rows show what is left of it.
    for (int kind : kJunkKinds)
        emit signalScanReturn(kind);
    CountClean(bytes);
    AddReleased(bytes);
    RefreshDeviceSpace();
    // Checked before the failure: after a Stop no failure is reported, even if one of the kinds
    // had failed.
    if (m_bJunkStopped) {
        // The stopped page is shown already; its figure is now complete.
        m_bJunkStopped = false;
        ResultPage(ePageJunkStopped)->setViewData(bytes);
        return;
    }
    // The tabs open with the end of the last kind, and only on the clean's
    // page (a device that left has closed them).
    const bool shown = CurrentPage() == ePageJunkCleaning;
    if (shown)
        SetTabsEnabled(true);
    if (m_bJunkFailed) {
        // A kind that failed: the end page says so, with what was removed,
        // and the box tells why.
        ResultPage(ePageJunkStopped)->ShowFailed(tr("Cleanup failed!"));
        ResultPage(ePageJunkStopped)->setViewData(bytes);
        if (shown) {
            SwitchPage(ePageJunkStopped);
            TellFailure(m_nJunkFailure);
        }
        return;
    }
    // The figure is set even if the page is not shown, so that the reused page does not keep the
    // one of an earlier run.
    ResultPage(ePageJunkDone)->setViewData(bytes);
    if (shown)
        SwitchPage(ePageJunkDone);
}

// Prepares the sums and flags. Until m_bJunkCleaning is set, CleanProgress and JunkCleanEnded
// ignore junk reports.
void KVOneKeyClearModel::slotJunkCleanStart(int page)
{
    m_llJunkSize = 0;
    m_bJunkCleaning = true;
    m_bJunkFailed = false;
    m_nJunkFailure = 0;
    m_bJunkStopped = false;
    SetTabsEnabled(false);
    SwitchPage(page);
}

void KVOneKeyClearModel::slotJunkCleanStopped(int page)
{
    // The run's reports still to come (the file under way, the kinds that
    // then end without starting) complete its figure.
    m_bJunkStopped = m_bJunkCleaning;
    // The page may still carry the "Cleanup failed!" title of an earlier run.
    ResultPage(ePageJunkStopped)->ShowOwnForm();
    // A provisional figure: CleanProgress raises it with late reports, and JunkCleanEnded sets the
    // final one.
    ResultPage(ePageJunkStopped)->setViewData(m_llJunkSize);
    SetTabsEnabled(true);
    SwitchPage(page);
}

// Temp files report no sizes that are counted here, so what was freed is worked out from the
// device's free space before and after. This slot stores the first value and the device it belongs
// to.
void KVOneKeyClearModel::slotClearCache(int page)
{
    // Builds the page if needed, which sets m_pCacheView for the next line.
    Page(ePageTempCleaning);
    m_pCacheView->ResetTimer();
    // A settling wait left from an earlier clean must not fire into this one and end it early.
    m_pTempSettleTimer->stop();
    m_bTempSettling = false;
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    m_llFreeSpaceBefore = quint64(qMax<qint64>(0, device.llFreeSpace));
    // Compared after the wait: the free space of two different devices would give a meaningless
    // difference.
    m_strTempCleanDevice = device.strDeviceKey;
    // Set before the task is posted, because TempCleanEnded ignores an end that finds no clean
    // running.
    m_bTempCleaning = true;
    SetTabsEnabled(false);
    CController::GetInstance()->PostOneKeyClearTask(eScanTempFiles);
    SwitchPage(page);
}

// A clean that was stopped or failed ends here at once. A successful one only starts the settling
// wait, and slotCacheCleanSettled finishes it.
void KVOneKeyClearModel::TempCleanEnded(int status)
{
    if (m_pCacheView)
        m_pCacheView->StopTimer();
    if (!m_bTempCleaning)
        return;
    if (status != kOneKeyCleanDone) {
        m_bTempCleaning = false;
        // A page left meanwhile (device removed) moves no page.
        if (CurrentPage() != ePageTempCleaning)
            return;
        ImageCompressionFinshed* end = ResultPage(ePageTempStopped);
        // A stop keeps the page's own words; a failure gets its own title, and the box below tells
        // the code.
        if (status == kOneKeyCleanStopped)
            end->ShowOwnForm();
        else
            end->ShowFailed(tr("Cleanup failed!"));
        SwitchPage(ePageTempStopped);
        SetTabsEnabled(true);
        if (status != kOneKeyCleanStopped)
            TellFailure(status);
        return;
    }
    // The device settles before its free space tells what was freed.
    m_bTempSettling = true;
    m_pTempSettleTimer->start(Delays::scaled(Delays::CacheCleanSettle));
}

void KVOneKeyClearModel::slotCacheCleanSettled()
{
    m_bTempCleaning = false;
    m_bTempSettling = false;
    // Read anew, so that the copy taken below holds the free space after the clean.
    CController::GetInstance()->GetIOSDeviceDetailInfo();
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // The device left (or another one came) meanwhile: nothing to tell.
    if (device.llFreeSpace < 0 || device.strDeviceKey != m_strTempCleanDevice)
        return;
    const quint64 after = quint64(device.llFreeSpace);
    ImageCompressionFinshed* done = ResultPage(ePageTempDone);
    SwitchPage(ePageTempDone);
    SetTabsEnabled(true);
    // Compared in whole MiB (a shift by 20 bits), so small losses do not count as failure. From
    // 1073741900 to 1073741830 bytes, both are 1024 MiB and 0 is shown as released; down to
    // 1072693248, which is 1023 MiB, the clean is reported as failed.
    if ((m_llFreeSpaceBefore >> 20) > (after >> 20)) {
        done->setResultText(tr("Cleanup stopped!"), tr("has been released!"));
        done->setViewData(0);
        done->HideShare();
        done->SetLargeIcon(QStringLiteral("stopped_icon.png"));
        KVMessageBox box(tr("Cleaning failed for some unknown errors. Please try it again."), QString(),
                         KVMessageBox::Ok, this);
        box.exec();
        return;
    }
    // Less free space within the same MiB counts as nothing released.
    const quint64 released = after > m_llFreeSpaceBefore ? after - m_llFreeSpaceBefore : 0;
    // From 4000000000 bytes free before to 4350000000 after, for example, 350000000 are shown,
    // booked in the device's record and added to the quick-scan result.
    done->setViewData(released);
    CountClean(released);
    AddReleased(released);
    // The page is reused, so the words and the icon of an earlier failed clean have to be
    // replaced.
    done->setResultText(tr("Congratulations! Cleanup completed."), tr("has been released!"));
    done->SetLargeIcon(QStringLiteral("succeed_icon.gif"));
    SetLastUsedSpace();
    emit signalScanReturn(eScanTempFiles);
}

// Stores the used space in this device's record. The file is read and written as a whole, so the
// records of other devices have to be carried along unchanged.
void KVOneKeyClearModel::SetLastUsedSpace()
{
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    const QString key = CommonTools::GetSafeDeviceKey(device.strDeviceKey);
    std::vector<tagLCInfo> records;
    CommonTools::ReadTimeConfig(records);
    tagLCInfo* found = nullptr;
    for (tagLCInfo& record : records) {
        if (record.strDeviceKey == key) {
            found = &record;
            break;
        }
    }
    if (!found) {
        records.push_back(tagLCInfo(key));
        // Taken after push_back, which can move the vector's elements and would leave an older
        // pointer dangling.
        found = &records.back();
    }
    // With 64000000000 bytes in total and 20000000000 free, "44000000000" is stored. Free space
    // above the total gives 0 instead of a negative number.
    found->strLastDevUsedSpaceSize = QString::number(qMax<qint64>(0, device.llTotalSpace - device.llFreeSpace));
    CommonTools::WriteTimeConfig(records);
}

void KVOneKeyClearModel::slotCacheClickedCancel(int page)
{
    // A Stop in the settling wait ends it too: the stopped page stays.
    m_pTempSettleTimer->stop();
    m_bTempSettling = false;
    // With this cleared, the end report that follows the Stop returns early in TempCleanEnded and
    // moves no page.
    m_bTempCleaning = false;
    ResultPage(ePageTempStopped)->ShowOwnForm();
    SetTabsEnabled(true);
    SwitchPage(page);
}

void KVOneKeyClearModel::slotClearFinishView(int page)
{
    if (m_pLargeFilesView)
        m_pLargeFilesView->initCheckBox();
    // Makes Done on the page that ends this visit return to the quick-scan result and not to the
    // home page.
    g_bIsOneKeyScan = true;
    SwitchPage(page);
}

// The end slot of several result pages: the lists are filled again before the next page shows
// them.
void KVOneKeyClearModel::slotFreshData(int page)
{
    GetScanResult();
    SwitchPage(page);
}

// The end slot of the photo-deleted page. It drops the page number that the signal carries, so
// Done goes home even when the run was opened from a quick-scan result.
void KVOneKeyClearModel::slotScanPhotos()
{
    SwitchPage(ePageHome);
}

void KVOneKeyClearModel::SlotInitExporeImage(int page)
{
    // Has an effect only on a browser that exists already; otherwise SwitchPage builds it, and it
    // fills itself then.
    FillPhotoBrowser();
    SwitchPage(page);
}

// Marks a run as active by its progress page. CleanProgress needs m_nCleanPage to be non-zero, and
// ExportEnded compares it with the page that belongs to its code.
void KVOneKeyClearModel::slotCleanStarted(int page)
{
    m_llClearSize = 0;
    m_nCleanPage = page;
    SwitchPage(page);
}

// Stop during a compression. m_nCleanPage stays set, so that late reports and the end of the run
// are still accepted; CompressionEnded clears it.
void KVOneKeyClearModel::slotClickedCancel(int page)
{
    // The run's reports still to come are counted when it ends.
    m_bCompressStopped = m_nCleanPage != 0;
    SetOpenDir(QStringLiteral("/Compress"));
    ImageCompressionFinshed* stopped = ResultPage(ePageCompressStopped);
    stopped->setExpendDir(m_strOpenDir);
    // Posted after m_bCompressStopped is set, so the end report is recognised as the result of
    // this Stop.
    CController::GetInstance()->PostCancalAllTask();
    SetTabsEnabled(true);
    // The sum so far; CleanProgress raises it if the photo under way is still completed.
    stopped->setLargeFilesData(m_llCompressSize);
    SwitchPage(page);
}

void KVOneKeyClearModel::SlotInitExpressionImage(int page)
{
    m_llCompressSize = 0;
    m_bCompressStopped = false;
    m_nExportCount = 0;
    m_nCompressCount = 0;
    // A stopped run left its sum open on the end page: this run starts anew.
    ResultPage(ePageCompressDone)->EndUpdate();
    // Each photo is backed up and compressed, so both progress pages get the same maximum: 12
    // photos mean 12 steps on either.
    const int photos = CGlobalData::GetInstance()->m_obScanResultset.obLCompressPhotos.size();
    TaskExecuteView* backup = TaskPage(ePagePhotoBackup);
    TaskExecuteView* compressing = TaskPage(ePagePhotoCompressing);
    for (TaskExecuteView* view : {backup, compressing}) {
        view->SetMaxSize(photos);
        view->SetInitProgressBar();
    }
    // The pages outlive the run and this slot runs for each one. Without UniqueConnection, the
    // second run would deliver each count twice.
    connect(this, &KVOneKeyClearModel::signalExport, backup, &TaskExecuteView::SetExportData, Qt::UniqueConnection);
    connect(this, &KVOneKeyClearModel::signalExpression, compressing, &TaskExecuteView::SetExpressionData,
            Qt::UniqueConnection);
    // From here on CleanProgress accepts reports of this run.
    m_nCleanPage = page;
    SwitchPage(page);
}

// Prepares the export page before the task is posted, so its first report finds the counter at 0
// and the total set.
void KVOneKeyClearModel::slotLargeFilesExport(int page)
{
    m_nLargeExportCount = 0;
    // Only ticked files are exported, so the total is counted from the ticks and not taken from
    // the length of the list.
    int ticked = 0;
    for (const ScanResultInfo& file : CGlobalData::GetInstance()->m_obScanResultset.obLLargeFiles)
        ticked += file.bIsChecked ? 1 : 0;
    auto* progress = qobject_cast<LargeFilesProcessView*>(Page(ePageLargeFileExporting));
    progress->SetInitProgressBar();
    progress->SetTotalExport(ticked);
    connect(this, &KVOneKeyClearModel::signalLargeExport, progress, &LargeFilesProcessView::SetLargeFileView,
            Qt::UniqueConnection);
    // If no export was started, the list stays in view and no run is marked as active.
    if (!OneKeyExportStart::Post(m_pLargeFilesView, eScanLargeFiles | eActionExport))
        return;
    slotCleanStarted(page);
}

// ---- Record ----

void KVOneKeyClearModel::setLastClearInfo(quint64 llTotal)
{
    std::vector<tagLCInfo> records;
    CommonTools::ReadTimeConfig(records);
    const QString key = CommonTools::GetSafeDeviceKey(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss"));
    bool found = false;
    for (tagLCInfo& record : records) {
        if (record.strDeviceKey != key)
            continue;
        record.strLastAllCleanDate = now;
        // Replaces the stored size. The caller has already added up the runs, so adding here would
        // count them twice.
        record.strAllCleanSize = QString::number(llTotal);
        found = true;
        break;
    }
    if (!found) {
        tagLCInfo record(key);
        record.strLastAllCleanDate = now;
        record.strAllCleanSize = QString::number(llTotal);
        records.push_back(record);
    }
    CommonTools::WriteTimeConfig(records);
}

// Builds a path relative to the backup folder, the device's folder name followed by a suffix such
// as "/Export". The result pages receive it through setExpendDir.
void KVOneKeyClearModel::SetOpenDir(QString strSuffix)
{
    // The key as the driver names its folder: it cannot lead out of it.
    m_strOpenDir = DeviceKeyName(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey) + strSuffix;
}

// True for the pages that list scan results to choose from; scan, progress and end pages give
// false.
bool KVOneKeyClearModel::isShowResult()
{
    switch (CurrentPage()) {
    case ePageQuickScanResult:
    case ePageJunkResult:
    case ePagePhotoResult:
    case ePagePhotoBrowse:
    case ePageLargeFileList:
    case ePageAppList:
        return true;
    default:
        return false;
    }
}

// Drops the state of the earlier connection. Open scan requests are marked aborted but stay in the
// queue, because their answers may still come and have to be counted off before a new request's
// answers can be recognised.
void KVOneKeyClearModel::ResetTotalSize()
{
    m_llAllClearSize = 0;
    g_bIsOneKeyScan = false;
    // Runs of the earlier connection count no more.
    m_bJunkCleaning = false;
    m_bJunkStopped = false;
    m_bCompressStopped = false;
    m_bTempCleaning = false;
    m_bTempSettling = false;
    m_pTempSettleTimer->stop();
    // With 0 here, CleanProgress and CompressionEnded ignore late reports, and ExportEnded finds
    // no matching page.
    m_nCleanPage = 0;
    // A new connection: answers still due for earlier requests move nothing.
    for (ScanRequest& request : m_obScanRequests)
        request.bAborted = true;
    // The parked scan was meant for the earlier connection, so it must not be posted once the old
    // answers are in.
    m_obWaitingRequest = ScanRequest();
}
