/*
 * Shows a scan from backup to result: a tree of categories on the left and the viewer of the
 * chosen category on the right. The loader is told of the backup and of each load's end, the tree
 * helper owns the row logic, and this class joins them with the viewers, which are built when a
 * row is first opened. A scan ends in slotAllTaskEnd, reached by SignalScanOver or by the Stop
 * button. InitWhileLeave returns the page to its state before a scan and raises the scan number,
 * so delayed work from an earlier scan can tell that it is stale. Check states travel both ways,
 * from a row's box to its viewer and from a viewer back to the box.
 */
#include "KVScanResultView.h"

#include "ui_KVScanResultView.h"

#include "BackgroundRelease.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CHeadDownload.h"
#include "CImageShowWid.h"
#include "CSkin.h"
#include "CStrangeCheckbox.h"
#include "CTaskCallback.h"
#include "Delays.h"
#include "EraseShell.h"
#include "KVMessageBox.h"
#include "KVMovieGate.h"
#include "KVWechatView.h"
#include "LogCategories.h"
#include "ScanResultCategories.h"
#include "ScanResultLoader.h"
#include "ScanResultTree.h"
#include "ScanningData.h"
#include "UtilityTool.h"
#include "VoiceMemos.h"

#include <QDebug>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMovie>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

// One cache for the whole process, shared by the pages of both features. It is filled when a scan
// ends and released on a reset or when a new scan is shown.
static QList<SMS_SESSION> g_obLSmsSessionCache;

static CGlobalData& Store()
{
    return *CGlobalData::GetInstance();
}

// Hands out the address of the cache itself, both as the result and through out, which may be
// null. The address stays valid, but the contents are replaced at the end of a scan and released
// on a reset, so callers should not keep references to single sessions.
QList<SMS_SESSION>* getDataPacket(QList<SMS_SESSION>** out)
{
    if (out)
        *out = &g_obLSmsSessionCache;
    return &g_obLSmsSessionCache;
}

// ---- Construction and lifecycle ----

KVScanResultView::KVScanResultView(int type, ModelIndex index, QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::KVScanResultView)
    , m_nEraseType(type)
    , m_nModelIndex(index)
    , m_pLoader(new ScanResultLoader(*this))
{
    ui->setupUi(this);
    // Needs the tree widget, which exists only after setupUi.
    m_pTree.reset(new ScanResultTree(*this, ui->treeWidget_Scan_Type));
    // A scan counts as pending from construction on. slotAllTaskEnd clears the flag and
    // InitWhileLeave sets it again.
    m_bEndPending = true;
    m_bEraseRequested = m_bAllLoaded = m_bLoadsPosted = m_bItemSelected = false;
    ui->label_SizeCount->hide();
    // Must run before InitCtrl: it creates the right-hand layout that the placeholder is added to,
    // and it nulls the placeholder pointer, which would lose a placeholder made earlier.
    InitData();
    m_nEraseType = type;
    m_nModelIndex = index;
    m_bIsShow = false;
    InitCtrl();

    ui->btnBack->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->btnEraseNow->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    const QFont small = gSkin.GetFontStyle(CSkin::FontStyle(8));
    ui->label_SizeCount->setFont(small);
    ui->labelInfo_4->setFont(small);
    ui->pushButton_2->SetBtnTextFont(small);
    ui->treeWidget_Scan_Type->setFont(small);
    ui->label_Scan_Type->setFont(small);
    // Both buttons stay disabled until slotAllTaskEnd; Erase Now is then enabled only if something
    // was found.
    ui->btnBack->SetCustomButtonEnable(false);
    ui->btnEraseNow->SetCustomButtonEnable(false);
    ui->widget_6->setProgressBarTime(0);

    if (type == eEraseTypeDeleted) {
        InitDeleteFileTypeCtrl();
    } else if (type == eEraseTypePrivate) {
        InitPrivateFileTypeCtrl();
        ui->label_Scan_Type->setText(tr("Private Data"));
    }
    ui->treeWidget_Scan_Type->setStyleSheet(QStringLiteral("QTreeView::item{margin:10px;}"));
    // Walks the existing rows, so it has to follow the calls that add them.
    FreshTreeData(false);

    if (index == eEraseDeletedDataModel || index == eErasePrivateDataModel) {
        CTaskCallback* bridge = CTaskCallback::GetInstance();
        // Backup reports come through the task bridge. The unique connection keeps a report from
        // being handled twice.
        connect(bridge, &CTaskCallback::signalBackupDevData, this, &KVScanResultView::ShowDevTaskInitEnd,
                Qt::UniqueConnection);
        connect(this, &KVScanResultView::signalUpdateBackupProcess, this, &KVScanResultView::slotUpdateBackupProcess,
                Qt::UniqueConnection);
        m_pLoader->ConnectEnds(bridge);
    }
    connect(this, &KVScanResultView::SignalScanOver, this, &KVScanResultView::slotAllTaskEnd);
}

KVScanResultView::~KVScanResultView()
{
    // Frees just the Ui structure; the widgets it points to are children of this page and go with
    // it.
    delete ui;
}

void KVScanResultView::InitCtrl()
{
    const QRect captionRect(0, 0, 110, 30);
    ui->btnBack->SetCustomButtonTextPos(captionRect);
    ui->btnEraseNow->SetCustomButtonTextPos(captionRect);
    // Set before StartPlaceholder and the movies below, which build their file names from it.
    m_strImagePath = gSkin.GetImagePath();
    ui->btnEraseNow->SetCustomButtonBkFileName(QStringLiteral("button110_2_normal.png"), QStringLiteral("button110_hover.png"),
                                               QStringLiteral("button110_pressing.png"),
                                               QStringLiteral("button110_pressing.png"),
                                               QStringLiteral("button110_disable.png"));
    ui->btnBack->SetCustomButtonBkFileName(QStringLiteral("back_button_normal.png"), QStringLiteral("back_button_hover.png"),
                                           QStringLiteral("back_button_pressing.png"),
                                           QStringLiteral("back_button_pressing.png"),
                                           QStringLiteral("back_button_disable.png"));
    ui->pushButton_2->SetCustomButtonBkFileName(QStringLiteral("stop_button_normal.png"), QStringLiteral("stop_button_hover.png"),
                                                QStringLiteral("stop_button_pressing.png"), QString(), QString());

    m_pTree->SetUp();

    const QColor white(255, 255, 255);
    // Disabled, the caption stays readable on the pale outline.
    ui->btnBack->SetCustomButtonTextColor(QColor(41, 144, 255), white, white, white, QColor(160, 160, 160));
    ui->btnEraseNow->SetCustomButtonTextColor(white, white, white, white, white);
    ui->pushButton_2->SetCustomButtonTextColor(white, white, white, white, white);
    ui->pushButton_2->SetCustomButtonTextPos(QRect(0, 0, 60, 24));

    StartPlaceholder();

    m_pDeviceMovie = new QMovie(m_strImagePath + QStringLiteral("device_mini.png"), QByteArray(), ui->labelImageMini_2);
    ui->labelImageMini_2->setMovie(m_pDeviceMovie);
    m_pDeviceMovie->start();
    KVMovieGate::Watch(m_pDeviceMovie, ui->labelImageMini_2);
    ui->widget_6->setGif(m_strImagePath + QStringLiteral("cache_clean_process_540x6.gif"));

    connect(ui->pushButton_2, &QPushButton::clicked, this, &KVScanResultView::OnClickedStopBtn);
    connect(ui->btnEraseNow, &QPushButton::clicked, this, &KVScanResultView::OnClickedEraseNowBtn);
    connect(ui->btnBack, &QPushButton::clicked, this, &KVScanResultView::OnClickedBackBtn);
    connect(ui->treeWidget_Scan_Type, &QTreeWidget::itemClicked, this, &KVScanResultView::TreeItemClicked);
}

// Creates the scanning animation in the viewer area. It needs m_pRightLayout and m_strImagePath,
// and it overwrites m_pScanningData, so the old placeholder must be deleted or absent when this is
// called.
void KVScanResultView::StartPlaceholder()
{
    m_pScanningData = new ScanningData(ui->widget_2);
    m_pScanningData->setGeometry(0, 0, ui->widget_2->width(), ui->widget_2->height());
    m_pRightLayout->addWidget(m_pScanningData);
    m_pScanningData->Start(m_strImagePath + QStringLiteral("erase_scanning_data.gif"), 1);
}

// Clears the state of one scan. Viewer pointers are only set to null here, not deleted, so on a
// reset FreeMemory has to run first or the old viewers would stay in the layout with nothing
// pointing to them.
void KVScanResultView::InitData()
{
    m_bAllLoaded = false;
    m_pLoader->ClearEnds();
    ScanIsOverFlag = false;
    m_nTotalCount = 0;
    m_nProgress = 0;
    m_pCurrentItem = nullptr;

    // The category table holds pointers to members, so one loop reaches the viewer field of every
    // category.
    for (int category = 0; category < cCategoryCount; ++category)
        this->*ScanResultCategories::Get(category).viewer = nullptr;
    m_pScanningData = nullptr;
    m_obLWechatViews.clear();
    m_obLWechatAttachmentViews.clear();
    m_obLWechatAttachPhoto.clear();
    m_nWechatIndex = 0;

    // The layout is created once and reused by later scans, as a widget can have only one layout.
    if (!m_pRightLayout) {
        m_pRightLayout = new QHBoxLayout(ui->widget_2);
        m_pRightLayout->setObjectName(QStringLiteral("horiznalLayout"));
        m_pRightLayout->setSpacing(0);
        m_pRightLayout->setContentsMargins(0, 0, 0, 0);
        ui->widget_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(14)));
    }
    ui->labelInfo_4->setText(tr("Loading data, please wait..."));
    ui->labelInfo_4->show();
    ui->label_SizeCount->setText(QString::number(m_nTotalCount));
}

void KVScanResultView::ShowCountLine()
{
    // The line reads as one sentence with its number, or not at all.
    ui->labelInfo_4->setText(tr("records detected."));
    // isHidden() tells whether the label itself was hidden, whatever its parents do. isVisible()
    // would also be false while the page is off screen.
    ui->labelInfo_4->setVisible(!ui->label_SizeCount->isHidden());
}

// Deletes the viewers, the placeholder and the account rows. It has to come before the store's
// records are released, since viewers such as the photo one are given pointers into the store.
void KVScanResultView::FreeMemory()
{
    // The WeChat records outlive no download that names them.
    CHeadDownload::Reset();
    for (int category = 0; category < cCategoryCount; ++category) {
        // A reference to the member, so that the null below lands in the field itself. Deleting a
        // viewer that was never built is harmless, because delete accepts null.
        QWidget*& viewer = this->*ScanResultCategories::Get(category).viewer;
        delete viewer;
        viewer = nullptr;
    }
    delete m_pScanningData;
    m_pScanningData = nullptr;
    // Entries for accounts never opened are null, which qDeleteAll tolerates. The lists are
    // cleared right after so no dangling pointer remains.
    qDeleteAll(m_obLWechatViews);
    m_obLWechatViews.clear();
    qDeleteAll(m_obLWechatAttachmentViews);
    m_obLWechatAttachmentViews.clear();

    m_pTree->RemoveAccountRows();
}

// Full reset, used on going back, stopping, leaving the page and switching to the disc view. The
// order matters: the viewers are hidden and deleted, then the fields cleared, and only then are
// the loaded records released.
void KVScanResultView::InitWhileLeave()
{
    // Anything that noted the earlier number now fails IsCurrentScan. A timer started in scan 3,
    // for example, does nothing once the number is 4.
    ++m_nScan;
    ui->btnBack->SetCustomButtonEnable(false);
    // Runs while the viewer pointers are still valid; FreeMemory deletes the viewers next.
    HideAllChildView();
    FreeMemory();
    InitData();
    InitCenterData();
    // The last scan's messages go with the store's.
    BackgroundRelease::Release(g_obLSmsSessionCache);
    m_pCurrentItem = nullptr;
    m_nTotalCount = 0;
    FreshTreeData(false);
    ui->treeWidget_Scan_Type->clearSelection();
    ui->treeWidget_Scan_Type->scrollToTop();
    ui->btnEraseNow->SetCustomButtonEnable(false);
    ui->widget_6->show();
    ui->widget_6->setProgressBarTime(0);
    ui->pushButton_2->show();
    // Marks the next scan as not yet ended, so that slotAllTaskEnd will act again.
    m_bEndPending = true;
    m_bIsShow = m_bEraseRequested = m_bAllLoaded = m_bLoadsPosted = m_bItemSelected = false;
    m_bBackupStopping = false;
    ScanIsOverFlag = false;
    ui->label_SizeCount->hide();
    // The account rows are gone, so the row index goes back to the value noted after the fixed
    // rows were added.
    m_nTreeItemIndex = m_nFixedItemCount;
}

bool KVScanResultView::IsShow()
{
    return m_bIsShow;
}

bool KVScanResultView::ScanUnderWay() const
{
    // True from construction or reset until the scan ends, so it also holds before a scan has
    // started. Callers must check as well that this page is the current one.
    return m_bEndPending;
}

// Prepares the page for being shown. With no end pending it is a return to a finished scan, and
// the results are kept.
void KVScanResultView::InitShowEventData()
{
    m_bIsShow = true;
    // Cleared so that the next time the page is hidden counts as leaving, unless Erase Now is
    // pressed again.
    m_bEraseRequested = false;
    if (m_bEndPending) {
        // A new scan. The other feature's page, left by its tab, is reset
        // only when shown again: nothing of its scan holds for this one.
        ScanIsOverFlag = false;
        BackgroundRelease::Release(g_obLSmsSessionCache);
    }
    // A reset deletes the placeholder, so a missing one means that the page starts afresh and
    // needs a new one.
    if (m_pScanningData)
        return;
    StartPlaceholder();
    m_pScanningData->show();
}

// Decides what hiding the page means. After Erase Now the results are kept for the confirmation;
// in the other case the scan is abandoned and everything is reset.
void KVScanResultView::InitHideEventData()
{
    // A page already dropped (the device went away) leaves the tabs alone.
    const bool wasShown = m_bIsShow;
    m_bIsShow = false;
    if (!m_bEraseRequested) {
        // The backup of a scan left before its end is not needed any more.
        if (wasShown && !m_bLoadsPosted && !m_bBackupStopping)
            CController::GetInstance()->CancelTask(eTaskBackup);
        // Clears m_bLoadsPosted and m_bBackupStopping, so the backup test above has to come first.
        InitWhileLeave();
        if (wasShown)
            EraseShell::SetTabsEnabled(true);
    } else if (m_pScanningData) {
        m_pScanningData->hide();
    }
}

// Calls QWidget directly and so passes over CCustomWidget's handling of the event; hideEvent does
// the same.
void KVScanResultView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void KVScanResultView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}

void KVScanResultView::SlotSwtichToDiscView()
{
    // Cleared before the reset, so that a later InitHideEventData sees a page already dropped and
    // neither cancels a backup nor touches the tabs.
    m_bIsShow = false;
    InitWhileLeave();
}

void KVScanResultView::OnClickedEraseNowBtn()
{
    // Set before the signal, because the page switch hides this page and InitHideEventData would
    // otherwise throw the results away.
    m_bEraseRequested = true;
    if (m_nModelIndex == eEraseDeletedDataModel || m_nModelIndex == eErasePrivateDataModel)
        emit SignalSwitchPage(3);
}

void KVScanResultView::OnClickedBackBtn()
{
    if (!KVMessageBox::askYesNo(
            tr("If you go back, the scanning result won't be saved. Are you sure you want to go back?"), tr("Warning"),
            this, QStringLiteral("tip_warning.png")))
        return;
    // Reset first, then switch: the start page appears with the old scan already gone, and the
    // tabs are enabled last.
    InitWhileLeave();
    emit SignalSwitchPage(0);
    EraseShell::SetTabsEnabled(true);
}

// ---- Rows ----

void KVScanResultView::InitDeleteFileTypeCtrl()
{
    // The calls below fix the order of the rows in the tree. This feature has fourteen categories,
    // with contacts, bookmarks and voice memos but no attachment rows.
    m_nTreeItemIndex = 0;
    SetMsgBox();
    SetContactBox();
    SetCallendarBox();
    SetCallLogBox();
    SetNoteBox();
    SetSafariHistoryBox();
    SetBookMarkBox();
    SetPhotoBox();
    SetVoiceMemosBox();
    SetKikBox();
    SetViberBox();
    SetLineBox();
    SetWhatsAppBox();
    SetWeChatBox();
    // Remembered so that InitWhileLeave can return to it after the account rows are removed.
    m_nFixedItemCount = m_nTreeItemIndex;
}

void KVScanResultView::InitPrivateFileTypeCtrl()
{
    // Eighteen categories here. Attachments have rows of their own, and Safari cookies and cache
    // are added, while contacts, bookmarks and voice memos are absent.
    m_nTreeItemIndex = 0;
    SetMsgBox();
    SetCallendarBox();
    SetCallLogBox();
    SetSafariCookieBox();
    SetSafariCacheBox();
    SetSafariHistoryBox();
    SetPhotoBox();
    SetNoteBox();
    SetMsgAttachmentBox();
    SetNoteAttachmentBox();
    SetKikBox();
    SetKikAttachmentBox();
    SetViberBox();
    SetLineBox();
    SetWhatsAppBox();
    SetWhatsAppAttachmentBox();
    SetWeChatBox();
    SetWeChatAttachmentBox();
    m_nFixedItemCount = m_nTreeItemIndex;
}

// Single path for all the fixed rows; the named setters below only pick the category.
void KVScanResultView::AddFixedRow(int category)
{
    m_pTree->AddFixedRow(category);
}

void KVScanResultView::SetMsgBox() { AddFixedRow(cMessage); }
void KVScanResultView::SetContactBox() { AddFixedRow(cContact); }
void KVScanResultView::SetCallendarBox() { AddFixedRow(cCalendar); }
void KVScanResultView::SetCallLogBox() { AddFixedRow(cCallHistory); }
void KVScanResultView::SetNoteBox() { AddFixedRow(cNote); }
void KVScanResultView::SetSafariHistoryBox() { AddFixedRow(cSafariHistory); }
void KVScanResultView::SetBookMarkBox() { AddFixedRow(cBookmark); }
void KVScanResultView::SetPhotoBox() { AddFixedRow(cPhoto); }
void KVScanResultView::SetVoiceMemosBox() { AddFixedRow(cVoiceMemo); }
void KVScanResultView::SetKikBox() { AddFixedRow(cKik); }
void KVScanResultView::SetViberBox() { AddFixedRow(cViber); }
void KVScanResultView::SetLineBox() { AddFixedRow(cLine); }
void KVScanResultView::SetWhatsAppBox() { AddFixedRow(cWhatsApp); }
void KVScanResultView::SetWeChatBox() { AddFixedRow(cWechat); }
void KVScanResultView::SetSafariCacheBox() { AddFixedRow(cSafariCache); }
void KVScanResultView::SetSafariCookieBox() { AddFixedRow(cSafariCookie); }
void KVScanResultView::SetMsgAttachmentBox() { AddFixedRow(cSmsAttachment); }
void KVScanResultView::SetNoteAttachmentBox() { AddFixedRow(cMemoAttachment); }
void KVScanResultView::SetWhatsAppAttachmentBox() { AddFixedRow(cWhatsAppAttachment); }
void KVScanResultView::SetWeChatAttachmentBox() { AddFixedRow(cWechatAttachment); }
void KVScanResultView::SetKikAttachmentBox() { AddFixedRow(cKikAttachment); }

// Overload for a further WeChat account. Such rows are added on top of the fixed ones and removed
// on every reset.
void KVScanResultView::SetWeChatBox(int index)
{
    m_pTree->AddWeChatRow(index);
}

void KVScanResultView::SetWeChatAttachmentBox(int index)
{
    m_pTree->AddWeChatAttachmentRow(index);
}

void KVScanResultView::FreshTreeData(bool loaded)
{
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        FreshTreeText(tree->topLevelItem(i), loaded);
    // Clears the tree's own current item only. m_pCurrentItem is kept, and slotAllTaskEnd uses it
    // to open the chosen row again.
    tree->setCurrentItem(nullptr);
}

void KVScanResultView::FreshTreeText(QTreeWidgetItem* item, bool loaded)
{
    m_pTree->Refresh(item, loaded);
}

// ---- Loading ----

void KVScanResultView::ShowDevTaskInitEnd(int type, int nParam)
{
    m_pLoader->OnBackup(type, nParam);
}

void KVScanResultView::slotUpdateBackupProcess(int percent)
{
    // Held at 99 so the bar never looks full while work remains: 42 is shown as 42, but 100 as 99.
    ui->widget_6->setProgressBarTime(qMin(percent, 99));
}

// Code that waits notes m_nScan beforehand and asks here afterwards. A different number means that
// the page was reset, or the scan stopped, in between.
bool KVScanResultView::IsCurrentScan(quint64 scan) const
{
    return scan == m_nScan;
}

void KVScanResultView::CheckDeleteScanOver()
{
    m_pLoader->EndScanIfLoaded();
}

void KVScanResultView::CheckPrivateScanOver()
{
    m_pLoader->EndScanIfLoaded();
}

// Each finish slot names its load to the loader, which keeps the account of the ends. A new kind
// of load needs a slot here and a matching loader value.
void KVScanResultView::SlotScanMsgFinished() { m_pLoader->End(ScanResultLoader::Messages); }
void KVScanResultView::SlotScanPhotoFinished() { m_pLoader->End(ScanResultLoader::Photos); }
void KVScanResultView::SlotScanNoteFinished() { m_pLoader->End(ScanResultLoader::Notes); }
void KVScanResultView::SlotScanCallhistoryFinished() { m_pLoader->End(ScanResultLoader::CallHistory); }
void KVScanResultView::SlotScanWhatappsFinished() { m_pLoader->End(ScanResultLoader::WhatsApp); }
void KVScanResultView::SlotScanSafariHistoryFinished() { m_pLoader->End(ScanResultLoader::SafariHistory); }
void KVScanResultView::SlotScanSafariCookieFinished() { m_pLoader->End(ScanResultLoader::SafariCookie); }
void KVScanResultView::SlotScanSafariCacheFinished() { m_pLoader->End(ScanResultLoader::SafariCache); }
void KVScanResultView::SlotScanViberFinished() { m_pLoader->End(ScanResultLoader::Viber); }
void KVScanResultView::SlotScanLineFinished() { m_pLoader->End(ScanResultLoader::Line); }
void KVScanResultView::SlotScanKikFinished() { m_pLoader->End(ScanResultLoader::Kik); }
void KVScanResultView::SlotScanWeChatFinished() { m_pLoader->End(ScanResultLoader::WeChat); }
void KVScanResultView::SlotScanCalendarFinished() { m_pLoader->End(ScanResultLoader::Calendar); }
void KVScanResultView::SlotScanBookmarkFinished() { m_pLoader->End(ScanResultLoader::Bookmarks); }
void KVScanResultView::SlotScanVoiceFinished() { m_pLoader->End(ScanResultLoader::VoiceMemos); }

// Ends the scan and turns the page from progress to result. It is reached both from SignalScanOver
// and from Stop, and the pending flag lets only the first call through for each scan.
void KVScanResultView::slotAllTaskEnd()
{
    if (!m_bEndPending)
        return;
    m_bEndPending = false;
    // When the other feature is the current one, this page just drops its pending flag and shows
    // nothing.
    if (m_nModelIndex == EraseShell::CurrentModelIndex()) {
        qCDebug(lcCommon) << "load data End!";
        // If the cache already shares its data with the store there is nothing to copy. Otherwise
        // the old list is released and the new one assigned, which by Qt's implicit sharing copies
        // no sessions yet.
        if (!g_obLSmsSessionCache.isSharedWith(Store().m_obLSmsSession)) {
            BackgroundRelease::Release(g_obLSmsSessionCache);
            g_obLSmsSessionCache = Store().m_obLSmsSession;
        }
        ScanIsOverFlag = true;
        // Noted before the event loop below, in which the user may go back or the device may leave
        // and reset the page.
        const quint64 scan = m_nScan;
        // The wait handles events as they come and sleeps between them.
        QEventLoop wait;
        // The loop is also the timer's context, so the timer cannot fire on a loop that no longer
        // exists.
        QTimer::singleShot(Delays::scaled(Delays::NestedLoop), &wait, &QEventLoop::quit);
        wait.exec();
        // A reset meanwhile ended this scan.
        if (!IsCurrentScan(scan))
            return;
        FreshTreeData(true);
        ui->btnBack->SetCustomButtonEnable(true);
        ui->btnBack->setDisabled(false);
        // With nothing found there is nothing to erase, and the button stays disabled.
        ui->btnEraseNow->SetCustomButtonEnable(m_nTotalCount > 0);
        if (m_nTotalCount > 0) {
            ui->label_SizeCount->setText(QString::number(m_nTotalCount));
            ui->label_SizeCount->show();
        }
        // Comes after the count label is shown or left hidden, because the caption follows that
        // label's visibility.
        ShowCountLine();
        ui->pushButton_2->hide();
        ui->widget_6->hide();
        ui->widget_6->setProgressBarTime(0);
        ui->widget_6->stopTimer();
        if (m_pScanningData)
            m_pScanningData->Stop();
        if (m_nTotalCount == 0) {
            // With an empty result the placeholder takes the viewer area and shows the no-data
            // picture in place of the animation.
            HideAllChildView();
            if (m_pScanningData) {
                m_pScanningData->SetImage(m_strImagePath + QStringLiteral("erase_scanning_no_data.png"), 1);
                m_pScanningData->show();
            }
        }
        ui->labelImageMini_2->setPixmap(QPixmap(m_strImagePath + QStringLiteral("device_mini.png")));
        // The total is used up by now: button, label and empty case have all read it, so it must
        // not be cleared earlier.
        m_nTotalCount = 0;
        // Opens the chosen row again, now with the scan over. With no row chosen the item is null
        // and the call returns at once.
        TreeItemClicked(m_pCurrentItem, 0);
    }
    // After a stop, loads may still be outstanding. The tabs are enabled here only if everything
    // was loaded.
    if (m_bAllLoaded)
        EraseShell::SetTabsEnabled(true);
}

// Stop has two meanings. Once loads are posted it ends the scan and keeps what has arrived; during
// the backup there is nothing to show yet, so the scan is given up and the start page returns.
void KVScanResultView::OnClickedStopBtn()
{
    if (m_bLoadsPosted) {
        if (!KVMessageBox::askYesNo(tr("If you stop scanning, some data won't be detected. Are you sure to stop?"),
                                    QString(), this))
            return;
        CController::GetInstance()->PostCancalAllTask();
        // Loads that reported already are left out of this scan.
        ++m_nScan;
        slotAllTaskEnd();
        return;
    }
    if (!KVMessageBox::askYesNo(tr("If you stop analyzing, no data can be scanned. Are you sure you want to stop?"),
                                QString(), MainView::GetMainView()))
        return;
    ui->labelInfo_4->setText(tr("Cancelling, please wait a moment ..."));
    ui->labelInfo_4->show();
    ui->pushButton_2->hide();
    // Tells InitHideEventData that the cancel was already sent, should the page be hidden during
    // the wait.
    m_bBackupStopping = true;
    CController::GetInstance()->CancelTask(eTaskBackup);
    // The backup gets some time to stop before the page is reset. The number noted here keeps the
    // timer from resetting a newer scan.
    const quint64 scan = m_nScan;
    QPointer<KVScanResultView> page(this);
    QTimer::singleShot(Delays::scaled(Delays::StopWait), this, [page, scan] {
        // Not when the page was reset meanwhile and may run another scan.
        if (page && page->IsCurrentScan(scan))
            page->SlotChickStopTask();
    });
}

// Second half of a stop during the backup. It cancels the backup again along with all posted
// tasks, and only then resets the page and releases the data.
void KVScanResultView::SlotChickStopTask()
{
    CController* controller = CController::GetInstance();
    controller->CancelTask(eTaskBackup);
    controller->PostCancalAllTask();
    InitWhileLeave();
    emit SignalSwitchPage(0);
    EraseShell::SetTabsEnabled(true);
}

void KVScanResultView::InitCenterData()
{
    m_pLoader->ReleaseAll();
}

// Tells whether a WeChat account has a row. It is false for a negative account and until the
// WeChat load has finished.
bool KVScanResultView::WeChatAccountShown(int account) const
{
    if (!m_bScanWeChatFinished || account < 0)
        return false;
    // Account 0 uses the fixed WeChat row, known by its check box; later accounts have rows of
    // their own that are looked up in the tree.
    return account == 0 ? m_pWechatCheckBox != nullptr : m_pTree->AccountRow(account, false) != nullptr;
}

// ---- Viewers ----

void KVScanResultView::TreeItemClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    // Before the loads are posted there are no records to show, so clicks during the backup are
    // ignored and the current row stays unset.
    if (!item || !m_bLoadsPosted)
        return;
    SetTreeWidgetElseactItemSelectState(ui->treeWidget_Scan_Type, item, false);
    m_pCurrentItem = item;
    // Column 3 holds the row's key, which the tree helper turns into a data type; a negative type
    // has no viewer.
    const QString key = item->text(3);
    const int type = m_pTree->TypeOfRow(key);
    if (type >= 0)
        AddWidgetByType(DataType(type));
    qCDebug(lcCommon) << "TreeItemClicked(" << key << ")";
}

QWidget* KVScanResultView::ViewerArea() const
{
    return ui->widget_2;
}

void KVScanResultView::PlaceViewer(QWidget* viewer)
{
    // Sized by hand as well, so the viewer has its full size at once and not only after the
    // layout's next pass.
    viewer->setGeometry(0, 0, ui->widget_2->width(), ui->widget_2->height());
    m_pRightLayout->addWidget(viewer);
}

// True only when this call built the viewer. False covers three cases: it exists already, the
// category has no builder, or the builder declined.
bool KVScanResultView::BuildViewer(int category)
{
    const ScanResultCategories::Info& info = ScanResultCategories::Get(category);
    return !(this->*info.viewer) && info.build && info.build(*this, info);
}

void KVScanResultView::BuildPhotoView()
{
    auto* viewer = new CImageShowWid(m_nEraseType, &Store().m_obLPhotoInfo, ui->widget_2);
    m_pPhotoView = viewer;
    PlaceViewer(viewer);
    connect(viewer, &CImageShowWid::SlotStateChanged, this, &KVScanResultView::synchronizePhotoCheckSlot);
    connect(this, &KVScanResultView::checkBoxChangePhotoSignal, viewer, &CImageShowWid::slotCheckBoxSelectAll);
    // A partly checked box counts as on, and a missing box as off. The state is passed before
    // InitData so that the photos are set up with it.
    viewer->RefreshCheckBoxInit(m_pPhotoCheckBox && m_pPhotoCheckBox->checkState() != Qt::Unchecked);
    viewer->InitData();
}

// Builds the viewer for one WeChat account and stores it through member, which points to
// m_pWechatView for account 0 or to an entry of m_obLWechatViews for the others.
void KVScanResultView::BuildWechatView(QWidget** member, int account)
{
    auto* viewer = new KVWechatView(m_nEraseType, Store().m_obLWeChatAccount, account, ui->widget_2);
    *member = viewer;
    PlaceViewer(viewer);
    // State of the fixed row's box. For a later account it is replaced below by the state of that
    // account's own box.
    bool clear = m_pWechatCheckBox && m_pWechatCheckBox->checkState() == Qt::Unchecked;
    if (account == 0) {
        connect(viewer, &KVWechatView::checkCheckSignal, this, &KVScanResultView::synchronizeWechatCheckSlot);
        // Account 0 takes the overload with just the flag. The other viewers share one signal,
        // which therefore also carries an int.
        connect(this, &KVScanResultView::checkBoxChangeWechatSignal, viewer,
                qOverload<bool>(&KVWechatView::receiveLeftCheckBoxState));
    } else {
        connect(viewer, &KVWechatView::checkCheckSignal, this, &KVScanResultView::synchronizeWechatListCheckSlot);
        connect(this, &KVScanResultView::checkBoxChangeWechatListSignal, viewer,
                qOverload<bool, int>(&KVWechatView::receiveLeftCheckBoxState));
        clear = m_pTree->AccountBoxClear(account, false);
    }
    viewer->LoadStartData();
    // The account's box was cleared before its viewer existed: so are its messages.
    if (clear)
        viewer->receiveLeftCheckBoxState(false);
}

// Swaps the viewer area to the given type, building the viewer on first use. All viewers are
// hidden first, so at most one is visible afterwards.
void KVScanResultView::AddWidgetByType(DataType type)
{
    HideAllChildView();
    QWidget* shown = nullptr;
    const int category = ScanResultCategories::OfType(type);
    if (category >= 0) {
        const ScanResultCategories::Info& info = ScanResultCategories::Get(category);
        // Photos and WeChat need extra wiring and have builders of their own; the other categories
        // are built through the category table.
        if (category == cPhoto && !m_pPhotoView)
            BuildPhotoView();
        else if (category == cWechat && !m_pWechatView)
            BuildWechatView(&m_pWechatView, 0);
        else if (!BuildViewer(category) && category == cVoiceMemo && m_pVoiceMemoView) {
            // Reached only if the memo grid existed before this call, since BuildViewer returns
            // true for one just built. An existing grid is rebuilt when the number of memos has
            // changed, as can happen while loads still run.
            auto* memos = static_cast<VoiceMemos*>(m_pVoiceMemoView);
            if (memos->DataIsChange())
                memos->LoadChangedData();
        }
        shown = this->*info.viewer;
        if (info.logKey)
            UtilityTool::WriteToLogFile("%s", info.logKey);
    } else if (type == eDataTypeWechatAccount) {
        // Here m_nWechatIndex is a position in the list, and the account number is one higher:
        // index 0 opens the viewer of account 1.
        if (m_nWechatIndex >= 0 && m_nWechatIndex < m_obLWechatViews.size()) {
            if (!m_obLWechatViews.at(m_nWechatIndex))
                BuildWechatView(&m_obLWechatViews[m_nWechatIndex], m_nWechatIndex + 1);
            shown = m_obLWechatViews.at(m_nWechatIndex);
        }
    } else if (type == eDataTypeWechatAccountAttachment) {
        // Here m_nWechatIndex is the account number, starting at 1, so account 1 uses entry 0.
        // This differs from the branch above.
        if (m_nWechatIndex >= 1 && m_nWechatIndex - 1 < m_obLWechatAttachmentViews.size()) {
            // A reference, so that a grid built below is stored in the list and found again on the
            // next click.
            QWidget*& grid = m_obLWechatAttachmentViews[m_nWechatIndex - 1];
            if (!grid)
                grid = ScanResultCategories::BuildAccountGrid(*this, m_nWechatIndex);
            shown = grid;
        }
    }
    // A category whose viewer is not there yet shows the placeholder.
    if (shown)
        shown->show();
    else if (m_pScanningData)
        m_pScanningData->show();
}

void KVScanResultView::HideAllChildView()
{
    if (m_pScanningData)
        m_pScanningData->hide();
    // The account lists may hold null for viewers not built yet, and so may the category fields,
    // hence the test in the loop.
    QList<QWidget*> viewers = m_obLWechatViews + m_obLWechatAttachmentViews;
    for (int category = 0; category < cCategoryCount; ++category)
        viewers << this->*ScanResultCategories::Get(category).viewer;
    for (QWidget* viewer : viewers) {
        if (viewer)
            viewer->hide();
    }
}

void KVScanResultView::SetTreeWidgetElseactItemSelectState(QTreeWidget* tree, QTreeWidgetItem* item, const bool& state)
{
    ScanResultTree::SelectOnly(tree, item, state);
}

// Opens the first enabled row when the user has chosen none, so that the viewer area does not stay
// empty. A row already chosen is left as it is.
void KVScanResultView::NoBodyClickedTree()
{
    if (m_pCurrentItem)
        return;
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (item->flags() & Qt::ItemIsEnabled) {
            TreeItemClicked(item, 0);
            // Set after TreeItemClicked, which changes the selection of the rows itself.
            item->setSelected(true);
            break;
        }
    }
    m_bItemSelected = true;
}

// ---- Check states ----

void KVScanResultView::OnCategorySync(int category, int check)
{
    m_pTree->ApplySyncState(this->*ScanResultCategories::Get(category).box, check);
}

void KVScanResultView::CheckEraseBtnIsSetDisabled()
{
    m_pTree->UpdateEraseButton();
}

// Way from row to viewer: each slot below passes its category and the new flag to the tree helper.
void KVScanResultView::SlotCheckBoxChangeMessage(bool check) { m_pTree->OnCategoryBox(cMessage, check); }
void KVScanResultView::SlotCheckBoxChangeMsgAttachment(bool check) { m_pTree->OnCategoryBox(cSmsAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeContact(bool check) { m_pTree->OnCategoryBox(cContact, check); }
void KVScanResultView::SlotCheckBoxChangeCalendar(bool check) { m_pTree->OnCategoryBox(cCalendar, check); }
void KVScanResultView::SlotCheckBoxChangeCallHistory(bool check) { m_pTree->OnCategoryBox(cCallHistory, check); }
void KVScanResultView::SlotCheckBoxChangeNotes(bool check) { m_pTree->OnCategoryBox(cNote, check); }
void KVScanResultView::SlotCheckBoxChangeNoteAttachment(bool check) { m_pTree->OnCategoryBox(cMemoAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeSafariHistory(bool check) { m_pTree->OnCategoryBox(cSafariHistory, check); }
void KVScanResultView::SlotCheckBoxChangeBookmark(bool check) { m_pTree->OnCategoryBox(cBookmark, check); }
void KVScanResultView::SlotCheckBoxChangePhoto(bool check) { m_pTree->OnCategoryBox(cPhoto, check); }
void KVScanResultView::SlotCheckBoxChangeSafariCache(bool check) { m_pTree->OnCategoryBox(cSafariCache, check); }
void KVScanResultView::SlotCheckBoxChangeSafariCookie(bool check) { m_pTree->OnCategoryBox(cSafariCookie, check); }
void KVScanResultView::SlotCheckBoxChangeVoiceMemo(bool check) { m_pTree->OnCategoryBox(cVoiceMemo, check); }
void KVScanResultView::SlotCheckBoxChangeWhatsApp(bool check) { m_pTree->OnCategoryBox(cWhatsApp, check); }
void KVScanResultView::SlotCheckBoxChangeWhatsAppAttachment(bool check) { m_pTree->OnCategoryBox(cWhatsAppAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeViber(bool check) { m_pTree->OnCategoryBox(cViber, check); }
void KVScanResultView::SlotCheckBoxChangeLine(bool check) { m_pTree->OnCategoryBox(cLine, check); }
void KVScanResultView::SlotCheckBoxChangeKik(bool check) { m_pTree->OnCategoryBox(cKik, check); }
void KVScanResultView::SlotCheckBoxChangeKikAttachment(bool check) { m_pTree->OnCategoryBox(cKikAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeWechat(bool check) { m_pTree->OnCategoryBox(cWechat, check); }
void KVScanResultView::SlotCheckBoxChangeWechatAttachment(bool check) { m_pTree->OnCategoryBox(cWechatAttachment, check); }

void KVScanResultView::SlotCheckBoxChangeWechatList(bool check)
{
    // The box is found through sender(), so this slot works only when a CStrangeCheckbox signal
    // invokes it. Called directly, it would pass null.
    m_pTree->OnAccountBox(qobject_cast<CStrangeCheckbox*>(sender()), check, false);
}

void KVScanResultView::SlotCheckBoxChangeWechatAttachmentList(bool check)
{
    m_pTree->OnAccountBox(qobject_cast<CStrangeCheckbox*>(sender()), check, true);
}

// These slots differ only in the category they name; the table behind OnCategorySync finds the
// box.
void KVScanResultView::synchronizeMsgCheckSlot(int check) { OnCategorySync(cMessage, check); }
void KVScanResultView::synchronizeSMSAttachmentCheckSlot(int check) { OnCategorySync(cSmsAttachment, check); }
void KVScanResultView::synchronizeContactCheckSlot(int check) { OnCategorySync(cContact, check); }
void KVScanResultView::synchronizeCalendarCheckSlot(int check) { OnCategorySync(cCalendar, check); }
void KVScanResultView::synchronizeCallHistoryCheckSlot(int check) { OnCategorySync(cCallHistory, check); }
void KVScanResultView::synchronizeNotesCheckSlot(int check) { OnCategorySync(cNote, check); }
void KVScanResultView::synchronizeNoteAttachmentCheckSlot(int check) { OnCategorySync(cMemoAttachment, check); }
void KVScanResultView::synchronizeSafariHistoryCheckSlot(int check) { OnCategorySync(cSafariHistory, check); }
void KVScanResultView::synchronizeBookmarkCheckSlot(int check) { OnCategorySync(cBookmark, check); }
void KVScanResultView::synchronizePhotoCheckSlot(int check) { OnCategorySync(cPhoto, check); }
void KVScanResultView::synchronizeSafariCacheCheckSlot(int check) { OnCategorySync(cSafariCache, check); }
void KVScanResultView::synchronizeSafariCookieCheckSlot(int check) { OnCategorySync(cSafariCookie, check); }
void KVScanResultView::synchronizeVoiceMemoCheckSlot(int check) { OnCategorySync(cVoiceMemo, check); }
void KVScanResultView::synchronizeWhatsAppCheckSlot(int check) { OnCategorySync(cWhatsApp, check); }
void KVScanResultView::synchronizeWhatsAppAttachmentCheckSlot(int check) { OnCategorySync(cWhatsAppAttachment, check); }
void KVScanResultView::synchronizeViberCheckSlot(int check) { OnCategorySync(cViber, check); }
void KVScanResultView::synchronizeLineCheckSlot(int check) { OnCategorySync(cLine, check); }
void KVScanResultView::synchronizeKikCheckSlot(int check) { OnCategorySync(cKik, check); }
void KVScanResultView::synchronizeKikAttachmentCheckSlot(int check) { OnCategorySync(cKikAttachment, check); }
void KVScanResultView::synchronizeWechatAttachmentCheckSlot(int check) { OnCategorySync(cWechatAttachment, check); }

void KVScanResultView::synchronizeWechatCheckSlot(int check, int indexID)
{
    // The fixed WeChat row stands for account 0 alone, so reports with another index are ignored
    // here.
    if (indexID == 0)
        OnCategorySync(cWechat, check);
}

void KVScanResultView::synchronizeWechatListCheckSlot(int check, int indexID)
{
    // The false picks the account's message row; the attachment version below passes true for its
    // attachment row.
    m_pTree->ApplyAccountSyncState(indexID, false, check);
}

void KVScanResultView::synchronizeWechatAttachmentListCheckSlot(int check, int indexID)
{
    m_pTree->ApplyAccountSyncState(indexID, true, check);
}
