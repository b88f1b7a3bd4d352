#include "KVOneKeyClearModel.h"

#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "CommonTools.h"
#include "KVStyleScanProcessView.h"
#include "MainView.h"
#include "OneKeyCleanResultView.h"
#include "OneKeyCleanView.h"
#include "OneKeyStandInPage.h"
#include "UtilityTool.h"

#include <QDateTime>
#include <QStackedWidget>

#include <vector>

namespace {
// The record a clear notification hands over: the receiver owns it.
void releaseRecord(int flag, int status, void* record)
{
    if (!record)
        return;
    const bool progress = status == 18 || status == 71;
    if ((flag & eScanApps) && !progress)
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
{
    InitModel();
    CTaskCallback* bridge = CTaskCallback::GetInstance();
    connect(bridge, SIGNAL(signalOneKeyScanRespond(int, int)), this, SLOT(SlotScanCallBack(int, int)));
    connect(bridge, SIGNAL(signalOneKeyClearRespond(int, int, void*)), this, SLOT(SlotClearCallBack(int, int, void*)));
    connect(bridge, SIGNAL(signalOneKeyScanProcess(QString, qlonglong, void*)), this,
            SLOT(slotScanProcess(QString, qlonglong, void*)));
}

KVOneKeyClearModel::~KVOneKeyClearModel() = default;

void KVOneKeyClearModel::InitModel()
{
    m_pHomeView = new OneKeyCleanView(this);
    connect(m_pHomeView, SIGNAL(ShowNextView(int)), this, SLOT(SlotOneKeyScanAll()));
    connect(m_pHomeView, SIGNAL(onScanJunk(int)), this, SLOT(SlotOneKeyScanJunk()));
    connect(m_pHomeView, SIGNAL(onScanCache(int)), this, SLOT(slotClearCache(int)));
    connect(m_pHomeView, SIGNAL(onScanImage(int)), this, SLOT(SlotOneKeyScanImage()));
    connect(m_pHomeView, SIGNAL(onScanLargeFile(int)), this, SLOT(SlotOneKeyScanLargeFile()));
    connect(m_pHomeView, SIGNAL(onScanApps(int)), this, SLOT(SlotOneKeyScanApp()));
    AddWidget(ePageHome, m_pHomeView);
    SwitchPage(ePageHome);
    InitQuickScan();
    InitJunkCleanScan();
    InitCacheClean();
    InitImageCompression();
    InitLargeFileClean();
    InitAppUninstall();
}

void KVOneKeyClearModel::AddScanPage(int index, const QString& gif)
{
    auto* page = new KVStyleScanProcessView(gSkin.GetImagePath() + gif, this, OneKeyClearPageIndex(index));
    connect(page, SIGNAL(ShowNextView(int)), this, SLOT(SwitchPage(int)));
    connect(this, SIGNAL(signalScanProcess(QString, qlonglong, void*)), page,
            SLOT(slotOneKeyScanProcess(QString, qlonglong, void*)));
    AddWidget(index, page);
}

void KVOneKeyClearModel::AddStandIn(int index)
{
    auto* page = new OneKeyStandInPage(this, index);
    connect(page, SIGNAL(onShowBackView(int)), this, SLOT(SwitchPage(int)));
    AddWidget(index, page);
}

void KVOneKeyClearModel::InitQuickScan()
{
    AddScanPage(ePageQuickScan, QStringLiteral("/files_scanning.gif"));
    m_pQuickResultView = new OneKeyCleanResultView(this);
    connect(m_pQuickResultView, SIGNAL(Rescan()), this, SLOT(SlotOneKeyScanAll()));
    connect(m_pQuickResultView, SIGNAL(onBackHome(int)), this, SLOT(SwitchPage(int)));
    connect(this, SIGNAL(signalScanReturn(int)), m_pQuickResultView, SLOT(UpdateResultInfo(int)));
    connect(m_pQuickResultView, SIGNAL(ShowJunkView(int)), this, SLOT(slotClearFinishView(int)));
    connect(m_pQuickResultView, SIGNAL(ShowImageView(int)), this, SLOT(slotClearFinishView(int)));
    connect(m_pQuickResultView, SIGNAL(ShowLargeFilesView(int)), this, SLOT(slotClearFinishView(int)));
    connect(m_pQuickResultView, SIGNAL(ShowAppView(int)), this, SLOT(slotClearFinishView(int)));
    connect(m_pQuickResultView, SIGNAL(ShowCacheView(int)), this, SLOT(slotClearCache(int)));
    AddWidget(ePageQuickScanResult, m_pQuickResultView);
}

void KVOneKeyClearModel::InitJunkCleanScan()
{
    AddScanPage(ePageJunkScan, QStringLiteral("files_scanning.gif"));
    for (int index = ePageJunkResult; index <= ePageJunkStopped; ++index)
        AddStandIn(index);
}

void KVOneKeyClearModel::InitCacheClean()
{
    for (int index = ePageTempCleaning; index <= ePageTempStopped; ++index)
        AddStandIn(index);
}

void KVOneKeyClearModel::InitImageCompression()
{
    AddScanPage(ePagePhotoScan, QStringLiteral("photos_scanning.gif"));
    for (int index = ePagePhotoResult; index <= ePagePhotoExported; ++index)
        AddStandIn(index);
}

void KVOneKeyClearModel::InitLargeFileClean()
{
    AddScanPage(ePageLargeFileScan, QStringLiteral("files_scanning.gif"));
    for (int index = ePageNoLargeFile; index <= ePageLargeFileDeleted; ++index)
        AddStandIn(index);
}

void KVOneKeyClearModel::InitAppUninstall()
{
    AddScanPage(ePageAppScan, QStringLiteral("/apps_uninstall_sanning.gif"));
    AddStandIn(ePageAppList);
    AddStandIn(ePageAppRemoved);
}

int KVOneKeyClearModel::CurrentPage() const
{
    return m_pStackedWidget->currentIndex();
}

QWidget* KVOneKeyClearModel::Page(int index) const
{
    return m_pStackedWidget->widget(index);
}

KVStyleScanProcessView* KVOneKeyClearModel::ScanPage(int index) const
{
    return qobject_cast<KVStyleScanProcessView*>(Page(index));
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

void KVOneKeyClearModel::RequestScan(int page, int flag, bool estimateFromUsedSpace)
{
    SetTabsEnabled(false);
    if (KVStyleScanProcessView* view = ScanPage(page)) {
        view->scanCallBackNotify();
        if (estimateFromUsedSpace)
            view->ProgressChangeView();
        else
            view->ProgressInitView();
    }
    m_nScanRespondCount = 0;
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
        m_nScanTaskCount = 0;
    }
    SwitchPage(page);
}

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
    if (name == QLatin1String("VIEWRETURN") && size == -101)
        m_obScanRequests.first().bAborted = true;
    emit signalScanProcess(name, size, ptr);
}

void KVOneKeyClearModel::SlotScanCallBack(int nScanFlags, int nCount)
{
    if (m_obScanRequests.isEmpty())
        return;
    ScanRequest& front = m_obScanRequests.first();
    ++front.nReceived;
    const ScanRequest request = front;
    const bool last = request.nReceived >= request.nExpected;
    if (last)
        m_obScanRequests.removeFirst();

    if (!request.bAborted) {
        emit signalScanReturn(nScanFlags);
        ++m_nScanRespondCount;
        UtilityTool::WriteToLogFile("Get PostOneKeyScanTask");
        // A request whose page was left meanwhile (device removed, another
        // page chosen) moves no page when it ends.
        if (last && CurrentPage() == request.nPage)
            FinishScan(request, nScanFlags, nCount);
    }

    if (m_obScanRequests.isEmpty() && m_obWaitingRequest.nFlag != 0) {
        const ScanRequest waiting = m_obWaitingRequest;
        m_obWaitingRequest = ScanRequest();
        if (CurrentPage() == waiting.nPage)
            PostScan(waiting.nPage, waiting.nFlag);
    }
}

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
        SwitchPage(stopped ? ePageHome : ePagePhotoResult);
        break;
    case eScanRequestJunk:
        SwitchPage(stopped ? ePageHome : ePageJunkResult);
        break;
    case eScanRequestAll:
        UtilityTool::WriteToLogFile("Get PostOneKeyScanTask Quick Scan");
        SwitchPage(ePageQuickScanResult);
        m_pQuickResultView->UpdateClearSize(0, 0);
        g_bIsOneKeyScan = true;
        break;
    default:
        break;
    }
    SetTabsEnabled(true);
    GetScanResult();
}

void KVOneKeyClearModel::GetScanResult()
{
}

// ---- Cleans ----

void KVOneKeyClearModel::SlotClearCallBack(int nScanFlags, int nNtStatus, void* pData)
{
    releaseRecord(nScanFlags, nNtStatus, pData);
}

void KVOneKeyClearModel::slotClearCache(int page)
{
    m_llFreeSpaceBefore = quint64(qMax<qint64>(0, CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace));
    SetTabsEnabled(false);
    CController::GetInstance()->PostOneKeyClearTask(eScanTempFiles);
    SwitchPage(page);
}

void KVOneKeyClearModel::slotCacheClickedCancel(int page)
{
    SetTabsEnabled(true);
    SwitchPage(page);
}

void KVOneKeyClearModel::slotClearFinishView(int page)
{
    g_bIsOneKeyScan = true;
    SwitchPage(page);
}

void KVOneKeyClearModel::slotFreshData(int page)
{
    GetScanResult();
    SwitchPage(page);
}

void KVOneKeyClearModel::slotScanPhotos()
{
    SwitchPage(ePageHome);
}

void KVOneKeyClearModel::SlotInitExporeImage(int page)
{
    SwitchPage(page);
}

void KVOneKeyClearModel::slotClickedCancel(int page)
{
    SetOpenDir(QStringLiteral("/Compress"));
    CController::GetInstance()->PostCancalAllTask();
    SetTabsEnabled(true);
    m_llAllClearSize += m_llCompressSize;
    SwitchPage(page);
}

void KVOneKeyClearModel::SlotInitExpressionImage(int page)
{
    m_llCompressSize = 0;
    m_nExportCount = 0;
    m_nCompressCount = 0;
    SwitchPage(page);
}

void KVOneKeyClearModel::slotLargeFilesExport(int page)
{
    m_nLargeExportCount = 0;
    SwitchPage(page);
    CController::GetInstance()->PostOneKeyClearTask(eScanLargeFiles | eActionExport);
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

void KVOneKeyClearModel::SetOpenDir(QString strSuffix)
{
    m_strOpenDir = CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey + strSuffix;
}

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

void KVOneKeyClearModel::ResetTotalSize()
{
    m_llAllClearSize = 0;
    // A new connection: answers still due for earlier requests move nothing.
    for (ScanRequest& request : m_obScanRequests)
        request.bAborted = true;
    m_obWaitingRequest = ScanRequest();
}
