#pragma once

#include "CtrlTypes.h"
#include "ScanRecords.h"
#include "KVModel.h"
#include "OneKeyClearPageIndex.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class AppManagerView;
class CacheCleanProcessView;
class ImageCompressionFinshed;
class ImageCompressionScanReslut;
class ImageExportBrowseView;
class LargeFilesCleanView;
class LargeFilesProcessView;
class JunkCleanScanResultView;
class KVStyleScanProcessView;
class OneKeyCleanResultView;
class OneKeyCleanView;
class QTimer;
class TaskExecuteView;

// The 1-Click Free Up Space feature (model 0 of the main window): its 32
// pages, the scan requests and the counting of their answers, the ends of
// every clean, and the last-clean record per device. Only the home page is
// built with the model; every other page the first time it is shown or
// asked for (Page), from what the runs so far left.
class KVOneKeyClearModel : public KVModel
{
    Q_OBJECT

public:
    explicit KVOneKeyClearModel(QWidget* parent = nullptr);
    ~KVOneKeyClearModel() override;

    void InitModel();
    void GetScanResult();
    void setLastClearInfo(quint64 llTotal);
    void SetOpenDir(QString strSuffix);
    // True while a page that shows scan results (2, 4, 12, 17, 24, 30) is shown.
    bool isShowResult();
    void ResetTotalSize();

    // A clean, removal, export or compression runs on the device.
    bool RunUnderWay() const override;
    QString RunUnderWayName() const override;
    bool RunUnderWayIsScan() const override;

signals:
    void signalExport(int count);
    void signalExpression(int count, qulonglong saving);
    void signalScanReturn(int kind);
    void signalLargeExport(int count);
    // Items and markers of the scan request being answered, for the scan pages.
    void signalScanProcess(QString name, qlonglong size, void* ptr);

public slots:
    void SlotOneKeyScanAll();
    void SlotOneKeyScanJunk();
    void SlotOneKeyScanCache();
    void SlotOneKeyScanImage();
    void SlotOneKeyScanLargeFile();
    void SlotOneKeyScanApp();
    void SlotScanCallBack(int nScanFlags, int nCount);
    void SlotClearCallBack(int nScanFlags, int nNtStatus, void* pData);
    void SlotInitExporeImage(int page);
    void slotClickedCancel(int page);
    void slotClearFinishView(int page);
    void slotFreshData(int page);
    void slotScanPhotos();
    void slotClearCache(int page);
    void slotCacheClickedCancel(int page);
    void SlotInitExpressionImage(int page);
    void slotLargeFilesExport(int page);

private slots:
    void slotScanProcess(QString name, qlonglong size, void* ptr);
    void slotJunkCleanStart(int page);
    void slotJunkCleanStopped(int page);
    void slotCacheCleanSettled();
    // A page posted an export or a deletion and leads to its progress page.
    void slotCleanStarted(int page);

private:
    // One scan request: its answers come in posting order, after those of
    // the requests posted before it.
    struct ScanRequest
    {
        int nFlag = 0;
        int nPage = 0;
        int nExpected = 0;
        int nReceived = 0;
        bool bAborted = false;
        bool bKindGivenUp = false;   // the next answer is of a kind the device gave up
    };

    void InitQuickScan();
    void InitJunkCleanScan();
    void InitCacheClean();
    void InitImageCompression();
    void InitLargeFileClean();
    void InitAppUninstall();
    void AddScanPage(int index, const QString& gif);
    void AddProgressPage(int index);
    // An end page; finish completes it once it is built.
    template <typename Slot>
    void AddResultPage(int index, Slot endSlot, const std::function<void(ImageCompressionFinshed*)>& finish = {});
    ImageCompressionFinshed* ResultPage(int index);
    TaskExecuteView* TaskPage(int index);

    void CleanProgress(int code, int status, const ScanResultInfo* file);
    void CleanEnded(int code, int status);
    void CompressionEnded(int status);
    void ExportEnded(int code, int status);
    // The driver's code of a failed run, in a box.
    void TellFailure(int status);
    // Fill the photo browser, the large-file list and the app list from the
    // store's lists, when built.
    void FillPhotoBrowser();
    void FillLargeFiles();
    void FillApps();
    // Adds what a clean released to the quick-scan result's figure.
    void AddReleased(quint64 bytes);
    void AppRemovalEnded(const AppResultInfo* app, bool removed);
    void JunkCleanEnded(int status);
    // Reads the device's space again and shows it on the home page.
    void RefreshDeviceSpace();
    // Pages 2, 12 and 17 show the photos of the store as they are now.
    void RefreshPhotos();
    void TempCleanEnded(int status);
    // Adds the bytes to the total since the device connected and records it.
    void CountClean(quint64 bytes);
    void SetLastUsedSpace();

    void RequestScan(int page, int flag, bool estimateFromUsedSpace);
    void PostScan(int page, int flag);
    void FinishScan(const ScanRequest& request, int kind, int count);
    KVStyleScanProcessView* ScanPage(int index);
    static void SetTabsEnabled(bool enabled);

    int m_nScanTaskCount;
    int m_nScanRespondCount;
    quint64 m_llClearSize;
    QString m_strOpenDir;
    quint64 m_llAllClearSize;
    quint64 m_llFreeSpaceBefore;
    int m_nExportCount;
    int m_nCompressCount;
    quint64 m_llCompressSize;
    int m_nLargeExportCount;

    // Each page's pointer is null until the page is built.
    OneKeyCleanView* m_pHomeView;
    OneKeyCleanResultView* m_pQuickResultView;
    JunkCleanScanResultView* m_pJunkView;
    CacheCleanProcessView* m_pCacheView;
    AppManagerView* m_pAppView;
    ImageCompressionScanReslut* m_pPhotoResultView;
    ImageExportBrowseView* m_pPhotoBrowseView;
    LargeFilesCleanView* m_pLargeFilesView;
    // The progress page of the export, deletion or compression that runs;
    // 0 when none does.
    int m_nCleanPage;
    // A junk clean runs (its progress counts), and one of its kinds failed.
    bool m_bJunkCleaning;
    bool m_bJunkFailed;
    int m_nJunkFailure;   // the driver's code of the first kind that failed
    // The junk clean was stopped; its reports still count until it ends.
    bool m_bJunkStopped;
    quint64 m_llJunkSize;
    // The compression was stopped; its reports still count until it ends.
    bool m_bCompressStopped;
    // A temporary-file clean runs, on the device with this key.
    bool m_bTempCleaning;
    // The temporary-file clean has ended; the device settles before its
    // free space is read.
    bool m_bTempSettling;
    // The settling wait; a Stop, a new clean or a new connection ends it.
    QTimer* m_pTempSettleTimer;
    QString m_strTempCleanDevice;
    QList<ScanRequest> m_obScanRequests;
    // The kinds whose last scan was cut off (a Stop, given up), for the
    // quick-scan result.
    QSet<int> m_obUnfinishedKinds;
    // A request made while an earlier one still had answers to come.
    ScanRequest m_obWaitingRequest;
};
