#include "KVScanResultView.h"
#include "LogCategories.h"

#include "ui_KVScanResultView.h"

#include "BackgroundRelease.h"
#include "BackupFailureText.h"
#include "BookMarkView.h"
#include "CImageShowWid.h"
#include "CallLogView.h"
#include "CallendarView.h"
#include "ContactView.h"
#include "KVMovieGate.h"
#include "Note.h"
#include "PhotoView.h"
#include "SafariCache.h"
#include "SafariCookie.h"
#include "SafariHistory.h"
#include "VoiceMemos.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CHeadDownload.h"
#include "CSkin.h"
#include "CStrangeCheckbox.h"
#include "CTaskCallback.h"
#include "Delays.h"
#include "EraseShell.h"
#include "KVMessageBox.h"
#include "KVWechatView.h"
#include "KvOtherappView.h"
#include "MessageView.h"
#include "ScanRecordFilter.h"
#include "ScanningData.h"
#include "UtilityTool.h"
#include "WeChatAttachmentReader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMovie>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {
// A tree row: the category box (30 px) below the item padding (10 px).
const int kTreeRowHeight = 40;
// Backup notifications.
const int kBackupDone = 25;
const int kBackupProgress = 73;
const int kBackupSilentCode = 1003;

QList<SMS_SESSION> g_obLSmsSessionCache;

CGlobalData& Store()
{
    return *CGlobalData::GetInstance();
}

template <typename List>
void SetAllChecked(List& list, bool checked)
{
    for (auto& record : list)
        record.bIsChecked = checked;
}

// The parts of a note belong to the store's note.
void FreeNotes(QList<STNoteSession>& notes, bool wantDeleted)
{
    auto gone = std::stable_partition(notes.begin(), notes.end(), [wantDeleted](const STNoteSession& note) {
        return note.bIsDeleted == wantDeleted;
    });
    for (auto it = gone; it != notes.end(); ++it)
        qDeleteAll(it->obLRecord);
    notes.erase(gone, notes.end());
}

void FreeSession(WeChatSession* session)
{
    qDeleteAll(session->vWeChatMsgs);
    delete session;
}
} // namespace

QList<SMS_SESSION>* getDataPacket(QList<SMS_SESSION>** out)
{
    if (out)
        *out = &g_obLSmsSessionCache;
    return &g_obLSmsSessionCache;
}

// ---- The category table ----

// The fixed categories of the tree, in the order of the row builders.
enum Category
{
    cMessage,
    cContact,
    cCalendar,
    cCallHistory,
    cNote,
    cSafariHistory,
    cBookmark,
    cPhoto,
    cVoiceMemo,
    cKik,
    cViber,
    cLine,
    cWhatsApp,
    cWechat,
    cSafariCache,
    cSafariCookie,
    cSmsAttachment,
    cMemoAttachment,
    cWhatsAppAttachment,
    cWechatAttachment,
    cKikAttachment,
    cCategoryCount
};

struct CategoryInfo
{
    const char* key;    // column 3, never translated
    const char* text;   // display text
    const char* icon;   // without ".png"; "_no_data" marks the empty look
    CStrangeCheckbox* KVScanResultView::*box;
    const char* boxSlot;
    const char* boxSignal;  // emitted by the box slot
    bool KVScanResultView::*done;
    // Records of the category once loaded; null for the WeChat rows.
    int (*count)(const KVScanResultView&);
    // Writes bIsChecked of every record; null where the box alone decides.
    void (*mark)(KVScanResultView&, bool);
};

class ScanResultCategories
{
public:
    static const CategoryInfo& Get(int category) { return Table()[category]; }
    // The plain category of a key (the WeChat rows excluded), or -1.
    static int Find(const QString& key)
    {
        for (int c = 0; c < cCategoryCount; ++c) {
            if (c != cWechat && c != cWechatAttachment && key == QLatin1String(Table()[c].key))
                return c;
        }
        return -1;
    }

private:
    using V = KVScanResultView;

    static const CategoryInfo* Table()
    {
        static const CategoryInfo table[cCategoryCount] = {
            {"Message", QT_TRANSLATE_NOOP("KVScanResultView", "Message"), "erase_scan_message", &V::m_pMessageCheckBox,
             SLOT(SlotCheckBoxChangeMessage(bool)), "checkBoxChangeMessageSignal", &V::m_bScanMsgFinished,
             [](const V&) { return Store().m_obLSmsSession.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLSmsSession, c); }},
            {"Contact", QT_TRANSLATE_NOOP("KVScanResultView", "Contact"), "erase_scan_contact", &V::m_pContactCheckBox,
             SLOT(SlotCheckBoxChangeContact(bool)), "checkBoxChangeContactSignal", &V::m_bScanMsgFinished,
             [](const V&) { return Store().m_obAddressBook.m_obLContactInfo.size(); }, nullptr},
            {"Calendar", QT_TRANSLATE_NOOP("KVScanResultView", "Calendar,\nReminder"), "erase_scan_calendar",
             &V::m_pCalendarCheckBox, SLOT(SlotCheckBoxChangeCalendar(bool)), "checkBoxChangeCalendarSignal",
             &V::m_bScanCalendarFinished, [](const V&) { return Store().m_obLCalendarInfo.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLCalendarInfo, c); }},
            {"Call History", QT_TRANSLATE_NOOP("KVScanResultView", "Call History"), "erase_scan_call_history",
             &V::m_pCallHistoryCheckBox, SLOT(SlotCheckBoxChangeCallHistory(bool)), "checkBoxChangeCallHistorySignal",
             &V::m_bScanCallhistoryFinished, [](const V&) { return Store().m_obLCallLogSession.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLCallLogSession, c); }},
            {"Note", QT_TRANSLATE_NOOP("KVScanResultView", "Note"), "erase_scan_note", &V::m_pNotesCheckBox,
             SLOT(SlotCheckBoxChangeNotes(bool)), "checkBoxChangeNotesSignal", &V::m_bScanNoteFinished,
             [](const V&) { return Store().m_obLNoteInfo.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLNoteInfo, c); }},
            {"Safari History", QT_TRANSLATE_NOOP("KVScanResultView", "Safari History"), "erase_scan_safari",
             &V::m_pSafariHistoryCheckBox, SLOT(SlotCheckBoxChangeSafariHistory(bool)),
             "checkBoxChangeSafariHistorySignal", &V::m_bScanSafariHistoryFinished,
             [](const V&) { return Store().m_obLSafariHistory.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLSafariHistory, c); }},
            {"Bookmark", QT_TRANSLATE_NOOP("KVScanResultView", "Bookmark"), "erase_scan_bookmark", &V::m_pBookmarkCheckBox,
             SLOT(SlotCheckBoxChangeBookmark(bool)), "checkBoxChangeBookmarkSignal", &V::m_bScanBookmarkFinished,
             [](const V&) { return Store().m_obLBookmark.size(); }, nullptr},
            {"Photo & Video", QT_TRANSLATE_NOOP("KVScanResultView", "Photo &\nVideo"), "erase_scan_photo",
             &V::m_pPhotoCheckBox, SLOT(SlotCheckBoxChangePhoto(bool)), "checkBoxChangePhotoSignal",
             &V::m_bScanPhotoFinished, [](const V&) { return Store().m_obLPhotoInfo.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLPhotoInfo, c); }},
            {"Voice Memo", QT_TRANSLATE_NOOP("KVScanResultView", "Voice Memo"), "erase_scan_voice",
             &V::m_pVoiceMemoCheckBox, SLOT(SlotCheckBoxChangeVoiceMemo(bool)), "checkBoxChangeVoiceMemoSignal",
             &V::m_bScanVoiceFinished, [](const V&) { return Store().m_obLVoiceMemo.size(); }, nullptr},
            {"Kik", QT_TRANSLATE_NOOP("KVScanResultView", "Kik"), "erase_scan_kik", &V::m_pKikCheckBox,
             SLOT(SlotCheckBoxChangeKik(bool)), "checkBoxChangeKikSignal", &V::m_bScanKikFinished,
             [](const V& v) { return v.m_obLKikOtherApp.size(); },
             [](V& v, bool c) { SetAllChecked(v.m_obLKikOtherApp, c); }},
            {"Viber", QT_TRANSLATE_NOOP("KVScanResultView", "Viber"), "erase_scan_viber", &V::m_pViberCheckBox,
             SLOT(SlotCheckBoxChangeViber(bool)), "checkBoxChangeViberSignal", &V::m_bScanViberFinished,
             [](const V& v) { return v.m_obLViberOtherApp.size(); },
             [](V& v, bool c) { SetAllChecked(v.m_obLViberOtherApp, c); }},
            {"LINE", QT_TRANSLATE_NOOP("KVScanResultView", "LINE"), "erase_scan_line", &V::m_pLineCheckBox,
             SLOT(SlotCheckBoxChangeLine(bool)), "checkBoxChangeLineSignal", &V::m_bScanLineFinished,
             [](const V& v) { return v.m_obLLineOtherApp.size(); },
             [](V& v, bool c) { SetAllChecked(v.m_obLLineOtherApp, c); }},
            {"WhatsApp", QT_TRANSLATE_NOOP("KVScanResultView", "WhatsApp"), "erase_scan_whatsapp", &V::m_pWhatsAppCheckBox,
             SLOT(SlotCheckBoxChangeWhatsApp(bool)), "checkBoxChangeWhatsAppSignal", &V::m_bScanWhatsAppFinished,
             [](const V&) { return Store().m_obLWhatsAppSession.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLWhatsAppSession, c); }},
            {"WeChat", QT_TRANSLATE_NOOP("KVScanResultView", "WeChat"), "erase_scan_wechat", &V::m_pWechatCheckBox,
             SLOT(SlotCheckBoxChangeWechat(bool)), "checkBoxChangeWechatSignal", &V::m_bScanWeChatFinished, nullptr,
             [](V&, bool c) {
                 if (!Store().m_obLWeChatAccount.isEmpty()) {
                     for (WeChatSession* session : Store().m_obLWeChatAccount.first().vSession)
                         session->bIsChecked = c;
                 }
             }},
            {"Safari Cache", QT_TRANSLATE_NOOP("KVScanResultView", "Safari Cache"), "erase_scan_safari",
             &V::m_pSafariCacheCheckBox, SLOT(SlotCheckBoxChangeSafariCache(bool)), "checkBoxChangeSafariCacheSignal",
             &V::m_bScanSafariCacheFinished, [](const V&) { return Store().m_obLSafariCache.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLSafariCache, c); }},
            {"Safari Cookie", QT_TRANSLATE_NOOP("KVScanResultView", "Safari Cookie"), "erase_scan_safari",
             &V::m_pSafariCookieCheckBox, SLOT(SlotCheckBoxChangeSafariCookie(bool)), "checkBoxChangeSafariCookieSignal",
             &V::m_bScanSafariCookieFinished, [](const V&) { return Store().m_obLSafariCookie.size(); },
             [](V&, bool c) { SetAllChecked(Store().m_obLSafariCookie, c); }},
            {"SMS Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "Message \nAttachment"), "erase_scan_message",
             &V::m_pMsgAttachmentCheckBox, SLOT(SlotCheckBoxChangeMsgAttachment(bool)),
             "checkBoxChangeSMSAttachmentSignal", &V::m_bScanMsgFinished,
             [](const V& v) { return v.m_obLSmsAttachPhoto.size(); },
             [](V& v, bool c) { SetAllChecked(v.m_obLSmsAttachPhoto, c); }},
            {"Memo Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "Note \nAttachment"), "erase_scan_note",
             &V::m_pNoteAttachmentCheckBox, SLOT(SlotCheckBoxChangeNoteAttachment(bool)),
             "checkBoxChangeNoteAttachmentSignal", &V::m_bScanNoteFinished,
             [](const V& v) { return v.m_obLNoteAttachPhoto.size(); },
             [](V& v, bool c) { SetAllChecked(v.m_obLNoteAttachPhoto, c); }},
            {"WhatsApp Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "WhatsApp\nAttachment"),
             "erase_scan_whatsapp", &V::m_pWhatsAppAttachmentCheckBox, SLOT(SlotCheckBoxChangeWhatsAppAttachment(bool)),
             "checkBoxChangeWhatsAppAttachmentSignal", &V::m_bScanWhatsAppFinished,
             [](const V& v) { return v.m_obLWhatsAppAttachPhoto.size(); },
             [](V& v, bool c) { SetAllChecked(v.m_obLWhatsAppAttachPhoto, c); }},
            {"WeChat Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "WeChat\nAttachment"), "erase_scan_wechat",
             &V::m_pWechatAttachmentCheckBox, SLOT(SlotCheckBoxChangeWechatAttachment(bool)),
             "checkBoxChangeWechatAttachmentSignal", &V::m_bScanWeChatFinished, nullptr,
             [](V& v, bool c) {
                 if (!v.m_obLWechatAttachPhoto.isEmpty())
                     SetAllChecked(v.m_obLWechatAttachPhoto.first().obLPhotoInfo, c);
             }},
            {"MKik Attachment", QT_TRANSLATE_NOOP("KVScanResultView", "Kik \nAttachment"), "erase_scan_kik",
             &V::m_pKikAttachmentCheckBox, SLOT(SlotCheckBoxChangeKikAttachment(bool)),
             "checkBoxChangeKikAttachmentSignal", &V::m_bScanKikFinished,
             [](const V& v) { return v.m_obLKikAttachPhoto.size(); },
             [](V& v, bool c) { SetAllChecked(v.m_obLKikAttachPhoto, c); }},
        };
        return table;
    }
};

// ---- Construction and lifecycle ----

KVScanResultView::KVScanResultView(int type, ModelIndex index, QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::KVScanResultView)
    , m_nEraseType(type)
    , m_nModelIndex(index)
{
    ui->setupUi(this);
    m_bEndPending = true;
    m_bEraseRequested = m_bAllLoaded = m_bLoadsPosted = m_bItemSelected = false;
    ui->label_SizeCount->hide();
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
    FreshTreeData(false);

    if (index == eEraseDeletedDataModel || index == eErasePrivateDataModel) {
        CTaskCallback* bridge = CTaskCallback::GetInstance();
        connect(bridge, SIGNAL(signalBackupDevData(int,int)), this, SLOT(ShowDevTaskInitEnd(int,int)), Qt::UniqueConnection);
        connect(this, SIGNAL(signalUpdateBackupProcess(int)), this, SLOT(slotUpdateBackupProcess(int)),
                Qt::UniqueConnection);
        // The load ends of the page's type, in plan order.
        static const char* const deletedLoads[][2] = {
            {SIGNAL(signalLoadSMSData()), SLOT(SlotScanMsgFinished())},
            {SIGNAL(signalLoadCallendarData()), SLOT(SlotScanCalendarFinished())},
            {SIGNAL(signalLoadCallLogData()), SLOT(SlotScanCallhistoryFinished())},
            {SIGNAL(signalLoadNoteData()), SLOT(SlotScanNoteFinished())},
            {SIGNAL(signalLoadSafariHistoryData()), SLOT(SlotScanSafariHistoryFinished())},
            {SIGNAL(signalLoadBookMarkData()), SLOT(SlotScanBookmarkFinished())},
            {SIGNAL(signalLoadPhotoAndVideoData()), SLOT(SlotScanPhotoFinished())},
            {SIGNAL(signalLoadVoiceMemosData()), SLOT(SlotScanVoiceFinished())},
            {SIGNAL(signalLoadWhatsAppData()), SLOT(SlotScanWhatappsFinished())},
            {SIGNAL(signalLoadViberData()), SLOT(SlotScanViberFinished())},
            {SIGNAL(signalLoadLineData()), SLOT(SlotScanLineFinished())},
            {SIGNAL(signalLoadKikData()), SLOT(SlotScanKikFinished())},
            {SIGNAL(signalLoadWeChatData()), SLOT(SlotScanWeChatFinished())},
        };
        static const char* const privateLoads[][2] = {
            {SIGNAL(signalLoadSMSData()), SLOT(SlotScanMsgFinished())},
            {SIGNAL(signalLoadCallendarData()), SLOT(SlotScanCalendarFinished())},
            {SIGNAL(signalLoadPhotoAndVideoData()), SLOT(SlotScanPhotoFinished())},
            {SIGNAL(signalLoadNoteData()), SLOT(SlotScanNoteFinished())},
            {SIGNAL(signalLoadCallLogData()), SLOT(SlotScanCallhistoryFinished())},
            {SIGNAL(signalLoadWhatsAppData()), SLOT(SlotScanWhatappsFinished())},
            {SIGNAL(signalLoadSafariHistoryData()), SLOT(SlotScanSafariHistoryFinished())},
            {SIGNAL(signalLoadSafariCookieData()), SLOT(SlotScanSafariCookieFinished())},
            {SIGNAL(signalLoadSafariCacheData()), SLOT(SlotScanSafariCacheFinished())},
            {SIGNAL(signalLoadViberData()), SLOT(SlotScanViberFinished())},
            {SIGNAL(signalLoadLineData()), SLOT(SlotScanLineFinished())},
            {SIGNAL(signalLoadKikData()), SLOT(SlotScanKikFinished())},
            {SIGNAL(signalLoadWeChatData()), SLOT(SlotScanWeChatFinished())},
        };
        const auto& loads = index == eEraseDeletedDataModel ? deletedLoads : privateLoads;
        for (const auto& load : loads)
            connect(bridge, load[0], this, load[1]);
    }
    connect(this, SIGNAL(SignalScanOver()), this, SLOT(slotAllTaskEnd()));
}

KVScanResultView::~KVScanResultView()
{
    delete ui;
}

void KVScanResultView::InitCtrl()
{
    const QRect captionRect(0, 0, 110, 30);
    ui->btnBack->SetCustomButtonTextPos(captionRect);
    ui->btnEraseNow->SetCustomButtonTextPos(captionRect);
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

    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    tree->setHeaderHidden(true);
    tree->setColumnCount(3);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setFocusPolicy(Qt::NoFocus);
    // The check box column is narrower than a style's smallest section.
    tree->header()->setMinimumSectionSize(1);
    tree->setColumnWidth(0, 20);
    tree->setColumnWidth(1, 20);
    tree->setColumnWidth(2, 110);
    tree->setRootIsDecorated(false);

    const QColor text = gSkin.GetColorStyle(CSkin::ColorStyle(1));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    palette.setColor(QPalette::Highlight, QColor(229, 242, 255));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    tree->setPalette(palette);
    palette.setColor(QPalette::WindowText, text);
    ui->label_Scan_Type->setPalette(palette);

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

    connect(ui->pushButton_2, SIGNAL(clicked()), this, SLOT(OnClickedStopBtn()));
    connect(ui->btnEraseNow, SIGNAL(clicked()), this, SLOT(OnClickedEraseNowBtn()));
    connect(ui->btnBack, SIGNAL(clicked()), this, SLOT(OnClickedBackBtn()));
    connect(tree, SIGNAL(itemClicked(QTreeWidgetItem*,int)), this, SLOT(TreeItemClicked(QTreeWidgetItem*,int)));
}

void KVScanResultView::StartPlaceholder()
{
    m_pScanningData = new ScanningData(ui->widget_2);
    m_pScanningData->setGeometry(0, 0, ui->widget_2->width(), ui->widget_2->height());
    m_pRightLayout->addWidget(m_pScanningData);
    m_pScanningData->Start(m_strImagePath + QStringLiteral("erase_scanning_data.gif"), 1);
}

void KVScanResultView::InitData()
{
    m_bAllLoaded = false;
    m_bScanPhotoFinished = m_bScanNoteFinished = m_bScanCallhistoryFinished = m_bScanWhatsAppFinished = false;
    m_bScanSafariHistoryFinished = m_bScanSafariCookieFinished = m_bScanSafariCacheFinished = false;
    m_bScanViberFinished = m_bScanLineFinished = m_bScanKikFinished = m_bScanWeChatFinished = false;
    m_bScanCalendarFinished = m_bScanBookmarkFinished = m_bScanVoiceFinished = m_bScanMsgFinished = false;
    ScanIsOverFlag = false;
    m_nTotalCount = 0;
    m_nProgress = 0;
    m_pCurrentItem = nullptr;

    for (QWidget** viewer : {&m_pMessageView, &m_pMsgAttachmentView, &m_pPhotoView, &m_pCallLogView, &m_pCalendarView,
                             &m_pContactView, &m_pWhatsAppView, &m_pWhatsAppAttachmentView, &m_pNoteView,
                             &m_pNoteAttachmentView, &m_pBookmarkView, &m_pSafariHistoryView, &m_pSafariCacheView,
                             &m_pSafariCookieView, &m_pVoiceMemoView, &m_pViberView, &m_pLineView, &m_pKikView,
                             &m_pKikAttachmentView, &m_pWechatView, &m_pWechatAttachmentView})
        *viewer = nullptr;
    m_pScanningData = nullptr;
    m_obLWechatViews.clear();
    m_obLWechatAttachmentViews.clear();
    m_obLWechatAttachmentCheckBox.clear();
    m_obLWechatAttachPhoto.clear();
    m_nWechatIndex = 0;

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
    ui->labelInfo_4->setVisible(!ui->label_SizeCount->isHidden());
}

void KVScanResultView::FreeMemory()
{
    // The WeChat records outlive no download that names them.
    CHeadDownload::Reset();
    for (QWidget** viewer : {&m_pMessageView, &m_pMsgAttachmentView, &m_pPhotoView, &m_pCallLogView, &m_pCalendarView,
                             &m_pContactView, &m_pWhatsAppView, &m_pWhatsAppAttachmentView, &m_pNoteView,
                             &m_pNoteAttachmentView, &m_pBookmarkView, &m_pSafariHistoryView, &m_pSafariCacheView,
                             &m_pSafariCookieView, &m_pVoiceMemoView, &m_pViberView, &m_pLineView, &m_pKikView,
                             &m_pKikAttachmentView, &m_pWechatView, &m_pWechatAttachmentView}) {
        delete *viewer;
        *viewer = nullptr;
    }
    delete m_pScanningData;
    m_pScanningData = nullptr;
    qDeleteAll(m_obLWechatViews);
    m_obLWechatViews.clear();
    qDeleteAll(m_obLWechatAttachmentViews);
    m_obLWechatAttachmentViews.clear();

    // The rows of the further WeChat accounts, with their boxes.
    qDeleteAll(m_obLWechatCheckBox);
    m_obLWechatCheckBox.clear();
    qDeleteAll(m_obLWechatAttachmentCheckBox);
    m_obLWechatAttachmentCheckBox.clear();
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    while (tree->topLevelItemCount() > m_nFixedItemCount)
        delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
}

void KVScanResultView::InitWhileLeave()
{
    ++m_nScan;
    ui->btnBack->SetCustomButtonEnable(false);
    HideAllChildView();
    FreeMemory();
    InitData();
    InitCenterData();
    m_pCurrentItem = nullptr;
    m_nTotalCount = 0;
    FreshTreeData(false);
    ui->treeWidget_Scan_Type->clearSelection();
    ui->treeWidget_Scan_Type->scrollToTop();
    ui->btnEraseNow->SetCustomButtonEnable(false);
    ui->widget_6->show();
    ui->widget_6->setProgressBarTime(0);
    ui->pushButton_2->show();
    m_bEndPending = true;
    m_bIsShow = m_bEraseRequested = m_bAllLoaded = m_bLoadsPosted = m_bItemSelected = false;
    m_bBackupStopping = false;
    ScanIsOverFlag = false;
    ui->label_SizeCount->hide();
    m_nTreeItemIndex = m_nFixedItemCount;
}

bool KVScanResultView::IsShow()
{
    return m_bIsShow;
}

void KVScanResultView::InitShowEventData()
{
    m_bIsShow = true;
    m_bEraseRequested = false;
    if (m_pScanningData)
        return;
    StartPlaceholder();
    m_pScanningData->show();
}

void KVScanResultView::InitHideEventData()
{
    // A page already dropped (the device went away) leaves the tabs alone.
    const bool wasShown = m_bIsShow;
    m_bIsShow = false;
    if (!m_bEraseRequested) {
        // The backup of a scan left before its end is not needed any more.
        if (wasShown && !m_bLoadsPosted && !m_bBackupStopping)
            CController::GetInstance()->CancelTask(eTaskBackup);
        InitWhileLeave();
        if (wasShown)
            EraseShell::SetTabsEnabled(true);
    } else if (m_pScanningData) {
        m_pScanningData->hide();
    }
}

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
    m_bIsShow = false;
    InitWhileLeave();
}

void KVScanResultView::OnClickedEraseNowBtn()
{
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
    InitWhileLeave();
    emit SignalSwitchPage(0);
    EraseShell::SetTabsEnabled(true);
}

// ---- Rows ----

void KVScanResultView::InitDeleteFileTypeCtrl()
{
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
    m_nFixedItemCount = m_nTreeItemIndex;
}

void KVScanResultView::InitPrivateFileTypeCtrl()
{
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

void KVScanResultView::AddFixedRow(int category)
{
    const CategoryInfo& info = ScanResultCategories::Get(category);
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    auto* box = new CStrangeCheckbox(tree);
    this->*info.box = box;
    box->SetText(QString());
    box->setCheckState(Qt::Unchecked);
    box->setEnabled(false);
    box->SetBackgroundImage(m_strImagePath + QLatin1String(info.icon) + QStringLiteral(".png"));
    connect(box, SIGNAL(clicked(bool)), this, info.boxSlot);

    const QString text = tr(info.text) + tr(" (%1)").arg(0);
    auto* item = new QTreeWidgetItem(0);
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    item->setData(2, Qt::DisplayRole, text);
    item->setData(3, Qt::DisplayRole, QString::fromLatin1(info.key));
    item->setData(2, Qt::FontRole, gSkin.GetFontStyle(CSkin::FontStyle(4)));
    // The row holds its box with the item's padding.
    item->setSizeHint(0, QSize(0, kTreeRowHeight));
    tree->insertTopLevelItem(m_nTreeItemIndex++, item);
    tree->setItemWidget(item, 0, box);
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

const WeChatAttachmentAccount* KVScanResultView::AttachmentAccountOf(int index) const
{
    const QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
    if (index < 0 || index >= accounts.size())
        return nullptr;
    for (const WeChatAttachmentAccount& entry : Store().m_obLWeChatAttachment) {
        if (entry.nAccountID == accounts.at(index).nAccountID)
            return &entry;
    }
    return nullptr;
}

void KVScanResultView::SetWeChatBox(int index)
{
    const QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
    if (index < 1 || index >= accounts.size())
        return;
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    auto* box = new CStrangeCheckbox(tree);
    m_obLWechatCheckBox.append(box);
    box->SetText(QString());
    box->setCheckState(Qt::Checked);
    box->SetBackgroundImage(m_strImagePath + QStringLiteral("erase_scan_wechat.png"));
    connect(box, SIGNAL(clicked(bool)), this, SLOT(SlotCheckBoxChangeWechatList(bool)));

    const int count = accounts.at(index).vSession.size();
    const QString name = tr("WeChat-%1").arg(index + 1);
    auto* item = new QTreeWidgetItem(0);
    item->setFlags(item->flags() | Qt::ItemIsEnabled);
    item->setData(2, Qt::DisplayRole, name + tr(" (%1)").arg(count));
    item->setData(3, Qt::DisplayRole, QStringLiteral("WeChat-%1").arg(index + 1));
    item->setData(2, Qt::ToolTipRole, QStringLiteral("%1 (%2)").arg(name).arg(count));
    item->setData(2, Qt::FontRole, gSkin.GetFontStyle(CSkin::FontStyle(4)));
    // The row holds its box with the item's padding.
    item->setSizeHint(0, QSize(0, kTreeRowHeight));
    tree->insertTopLevelItem(m_nTreeItemIndex++, item);
    tree->setItemWidget(item, 0, box);
    tree->header()->setStretchLastSection(false);
    tree->setColumnWidth(0, 20);
    tree->setColumnWidth(1, 20);
    tree->setColumnWidth(2, 110);
}

void KVScanResultView::SetWeChatAttachmentBox(int index)
{
    if (index < 1 || index >= Store().m_obLWeChatAccount.size())
        return;
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    auto* box = new CStrangeCheckbox(tree);
    m_obLWechatAttachmentCheckBox.append(box);
    box->SetText(QString());
    const WeChatAttachmentAccount* entry = AttachmentAccountOf(index);
    const int count = entry ? entry->obLAttachmentID.size() : 0;
    if (count < 1) {
        box->setCheckState(Qt::Unchecked);
        box->setEnabled(false);
        box->setDisabled(true);
        box->SetBackgroundImage(m_strImagePath + QStringLiteral("erase_scan_wechat_no_data.png"));
    } else {
        box->setCheckState(Qt::Checked);
        box->setEnabled(true);
        box->setDisabled(false);
        box->SetBackgroundImage(m_strImagePath + QStringLiteral("erase_scan_wechat.png"));
    }
    connect(box, SIGNAL(clicked(bool)), this, SLOT(SlotCheckBoxChangeWechatAttachmentList(bool)));

    auto* item = new QTreeWidgetItem(0);
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    item->setData(2, Qt::DisplayRole, tr("WeChat\nAttachment-%1").arg(index + 1) + tr(" (%1)").arg(count));
    item->setData(3, Qt::DisplayRole, QStringLiteral("WeChat Attachment-%1").arg(index + 1));
    item->setData(2, Qt::ToolTipRole, QStringLiteral("%1 (%2)").arg(tr("WeChat Attachment-%1").arg(index + 1)).arg(count));
    item->setData(2, Qt::FontRole, gSkin.GetFontStyle(CSkin::FontStyle(4)));
    // The row holds its box with the item's padding.
    item->setSizeHint(0, QSize(0, kTreeRowHeight));
    tree->insertTopLevelItem(m_nTreeItemIndex++, item);
    tree->setItemWidget(item, 0, box);
    tree->header()->setStretchLastSection(false);
    tree->setColumnWidth(0, 23);
    tree->setColumnWidth(1, 20);
    tree->setColumnWidth(2, 110);
}

void KVScanResultView::FreshTreeData(bool loaded)
{
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        FreshTreeText(tree->topLevelItem(i), loaded);
    tree->setCurrentItem(nullptr);
}

void KVScanResultView::FreshTreeText(QTreeWidgetItem* item, bool loaded)
{
    if (!item)
        return;
    const QString text = item->text(2);
    const int nameLength = text.lastIndexOf(QLatin1Char('(')) - 1;
    QString name = nameLength < 0 ? text : text.left(nameLength);
    const QString key = item->text(3);

    CStrangeCheckbox* box = nullptr;
    QString icon;
    int count = 0;
    const int category = ScanResultCategories::Find(key);
    const bool wechat = key == QLatin1String("WeChat") || key.contains(QLatin1String("WeChat-"));
    const bool wechatAttachment = key == QLatin1String("WeChat Attachment")
                                  || key.contains(QLatin1String("WeChat Attachment-"))
                                  || key.contains(QLatin1String("WeChat\nAttachment-"));
    if (category >= 0) {
        const CategoryInfo& info = ScanResultCategories::Get(category);
        box = this->*info.box;
        icon = QLatin1String(info.icon);
        // A list counts only once its load has ended in this scan.
        if (loaded && this->*info.done)
            count = info.count(*this);
    } else if (wechat || wechatAttachment) {
        // The account number after the first "-", 1 without one.
        int number = 1;
        if (key.contains(QLatin1Char('-'))) {
            bool ok = false;
            number = key.section(QLatin1Char('-'), 1, 1).toInt(&ok);
            qCDebug(lcCommon) << "ok=" << (ok ? "true" : "false") << "accontCur = " << number - 1;
            if (!ok)
                return;
        }
        const int account = number - 1;
        if (account < 0)
            return;
        const QList<CStrangeCheckbox*>& further = wechat ? m_obLWechatCheckBox : m_obLWechatAttachmentCheckBox;
        if (account == 0)
            box = wechat ? m_pWechatCheckBox : m_pWechatAttachmentCheckBox;
        else if (account - 1 < further.size())
            box = further.at(account - 1);
        if (!box)
            return;
        icon = QStringLiteral("erase_scan_wechat");
        const bool several = m_obLWechatAttachPhoto.size() >= 2;
        if (wechat) {
            qCDebug(lcCommon) << "strCur==" << key;
            const QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
            if (loaded && m_bScanWeChatFinished && !accounts.isEmpty()) {
                if (account >= accounts.size())
                    return;
                count = accounts.at(account).vSession.size();
            }
            if (!key.contains(QLatin1String("WeChat-")))
                name = several ? tr("WeChat-1") : tr("WeChat");
        } else {
            qCDebug(lcCommon) << "WeChat attachment row {";
            if (loaded && m_bScanWeChatFinished && !m_obLWechatAttachPhoto.isEmpty()) {
                if (account >= m_obLWechatAttachPhoto.size())
                    return;
                count = m_obLWechatAttachPhoto.at(account).obLPhotoInfo.size();
            }
            if (!key.contains(QLatin1String("WeChat Attachment-")) && !key.contains(QLatin1String("WeChat\nAttachment-")))
                name = several ? tr("WeChat\nAttachment-1") : tr("WeChat\nAttachment");
            qCDebug(lcCommon) << "} WeChat attachment row";
        }
    } else {
        return;
    }
    if (!box)
        return;

    if (count > 0) {
        item->setFlags(item->flags() | Qt::ItemIsEnabled);
        box->setCheckState(Qt::Checked);
        box->setDisabled(false);
        box->setEnabled(ScanIsOverFlag);
        box->SetBackgroundImage(m_strImagePath + icon + QStringLiteral(".png"));
    } else {
        box->setCheckState(Qt::Unchecked);
        box->setDisabled(true);
        box->SetBackgroundImage(m_strImagePath + icon + QStringLiteral("_no_data.png"));
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    const QString shown = QStringLiteral("%1 (%2)").arg(name).arg(count);
    item->setData(2, Qt::DisplayRole, shown);
    item->setData(2, Qt::ToolTipRole, shown);
}

// ---- Loading ----

void KVScanResultView::ShowDevTaskInitEnd(int type, int nParam)
{
    if (m_nModelIndex != EraseShell::CurrentModelIndex()
        || (m_nModelIndex != eEraseDeletedDataModel && m_nModelIndex != eErasePrivateDataModel))
        return;
    // The backup of a scan the page has been left meanwhile.
    if (!m_bIsShow)
        return;
    qCDebug(lcCommon) << "--------type:" << type << "-----nParam:" << nParam;
    if (type == kBackupProgress) {
        emit signalUpdateBackupProcess(nParam);
        return;
    }
    if (m_bLoadsPosted || m_bBackupStopping)
        return;
    if (type != kBackupDone) {
        // Every end but success is a failed backup.
        EraseShell::SetTabsEnabled(true);
        emit SignalSwitchPage(0);
        if (nParam == kBackupSilentCode)
            return;
        KVMessageBox box(QString(), tr("Data Analysis Failed"), KVMessageBox::Ok, this);
        box.changeText(BackupFailureText(nParam));
        box.exec();
        return;
    }
    EraseShell::SetTabsEnabled(false);
    CController* controller = CController::GetInstance();
    if (m_nModelIndex == eEraseDeletedDataModel) {
        controller->PostLoadSMSDataTask();
        controller->PostLoadCallendarDataTask(eEraseTypeDeleted);
        controller->PostLoadCallLogDataTask(eEraseTypeDeleted);
        controller->PostLoadNoteDataTask();
        controller->PostLoadSafariHistoryDataTask(eEraseTypeDeleted);
        controller->PostLoadBookMarkDataTask(eEraseTypeDeleted);
        controller->PostLoadPhotoAndVideoDataTask(eEraseTypeDeleted);
        controller->PostLoadVoiceMemosDataTask(eEraseTypeDeleted);
        controller->PostLoadWhatsAppDataTask(eEraseTypeDeleted);
        controller->PostLoadViberDataTask(eEraseTypeDeleted);
        controller->PostLoadLineDataTask(eEraseTypeDeleted);
        controller->PostLoadKikDataTask(eEraseTypeDeleted);
        controller->PostLoadWeChatDataTask(eEraseTypeDeleted);
        m_nEraseType = eEraseTypeDeleted;
    } else {
        controller->PostLoadSMSDataTask();
        controller->PostLoadCallendarDataTask(eEraseTypePrivate);
        controller->PostLoadPhotoAndVideoDataTask(eEraseTypePrivate);
        controller->PostLoadNoteDataTask();
        controller->PostLoadCallLogDataTask(eEraseTypePrivate);
        controller->PostLoadWhatsAppDataTask(eEraseTypePrivate);
        controller->PostLoadSafariHistoryDataTask(eEraseTypePrivate);
        controller->PostLoadSafariCookieDataTask();
        controller->PostLoadSafariCacheDataTask();
        controller->PostLoadViberDataTask(eEraseTypePrivate);
        controller->PostLoadLineDataTask(eEraseTypePrivate);
        controller->PostLoadKikDataTask(eEraseTypePrivate);
        controller->PostLoadWeChatDataTask(eEraseTypePrivate);
        m_nEraseType = eEraseTypePrivate;
    }
    m_bLoadsPosted = true;
    m_nLoadScan = m_nScan;
}

void KVScanResultView::slotUpdateBackupProcess(int percent)
{
    ui->widget_6->setProgressBarTime(qMin(percent, 99));
}

bool KVScanResultView::IsCurrentScan(quint64 scan) const
{
    return scan == m_nScan;
}

bool KVScanResultView::BeginLoadSlot()
{
    // Only the shown feature's page, and only load ends of this scan.
    return m_nModelIndex == EraseShell::CurrentModelIndex() && m_bLoadsPosted && m_nLoadScan == m_nScan;
}

void KVScanResultView::EndLoadSlot(int count, bool* doneFlag, int attachment)
{
    m_nTotalCount += count;
    if (m_nTotalCount > 0) {
        ui->label_SizeCount->setText(QString::number(m_nTotalCount));
        ui->label_SizeCount->show();
    }
    ShowCountLine();
    *doneFlag = true;
    FreshTreeData(true);
    if (m_nEraseType == eEraseTypePrivate && attachment >= 0)
        BuildAttachmentView(attachment);
    if (m_nEraseType == eEraseTypeDeleted)
        m_nProgress += 6;
    else if (m_nEraseType == eEraseTypePrivate)
        m_nProgress += 5;
    if (m_nProgress >= 101)
        m_nProgress = 99;
    ui->widget_6->setProgressBarTime(m_nProgress);
    const quint64 scan = m_nScan;
    if (m_nModelIndex == eEraseDeletedDataModel)
        CheckDeleteScanOver();
    else if (m_nModelIndex == eErasePrivateDataModel)
        CheckPrivateScanOver();
    if (!IsCurrentScan(scan))
        return;
    if (m_nTotalCount > 0 && !m_bItemSelected)
        NoBodyClickedTree();
}

template <typename List>
void KVScanResultView::EndKeptCategory(List& list, bool* doneFlag, bool counted)
{
    ScanRecordFilter::KeepRecords(list, m_nEraseType == eEraseTypeDeleted);
    EndLoadSlot(counted ? list.size() : 0, doneFlag);
}

void KVScanResultView::CheckDeleteScanOver()
{
    if (m_bScanPhotoFinished && m_bScanMsgFinished && m_bScanNoteFinished && m_bScanCallhistoryFinished
        && m_bScanCalendarFinished && m_bScanBookmarkFinished && m_bScanSafariHistoryFinished && m_bScanVoiceFinished
        && m_bScanWeChatFinished && m_bScanViberFinished && m_bScanLineFinished && m_bScanKikFinished
        && m_bScanWhatsAppFinished) {
        m_bAllLoaded = true;
        emit SignalScanOver();
    }
}

void KVScanResultView::CheckPrivateScanOver()
{
    if (m_bScanPhotoFinished && m_bScanMsgFinished && m_bScanNoteFinished && m_bScanCalendarFinished
        && m_bScanCallhistoryFinished && m_bScanWhatsAppFinished && m_bScanSafariHistoryFinished
        && m_bScanSafariCookieFinished && m_bScanSafariCacheFinished && m_bScanViberFinished && m_bScanLineFinished
        && m_bScanKikFinished && m_bScanWeChatFinished) {
        qCDebug(lcCommon) << "All Has Over";
        m_bAllLoaded = true;
        emit SignalScanOver();
    }
}

void KVScanResultView::SlotScanMsgFinished()
{
    if (!BeginLoadSlot())
        return;
    CGlobalData& data = Store();
    const bool wanted = m_nEraseType == eEraseTypeDeleted;
    ScanRecordFilter::KeepChats(data.m_obLSmsSession, wanted, [](const SMS_SESSION& s) -> const QList<SMS_MESSAGE>& {
        return s.obLMessage;
    });
    ScanRecordFilter::KeepRecords(data.m_obAddressBook.m_obLContactInfo, wanted);
    m_obLSmsAttachPhoto = ScanRecordFilter::ConvertAll(data.m_obLSmsAccessory, &ScanRecordFilter::FromSmsAttachment);
    int count = data.m_obLSmsSession.size();
    if (m_nEraseType == eEraseTypeDeleted)
        count += data.m_obAddressBook.m_obLContactInfo.size();
    else if (m_nEraseType == eEraseTypePrivate)
        count += m_obLSmsAttachPhoto.size();
    EndLoadSlot(count, &m_bScanMsgFinished, cSmsAttachment);
}

void KVScanResultView::SlotScanPhotoFinished()
{
    if (!BeginLoadSlot())
        return;
    EndKeptCategory(Store().m_obLPhotoInfo, &m_bScanPhotoFinished, true);
    qCDebug(lcCommon) << "photo" << m_nTotalCount;
}

void KVScanResultView::SlotScanNoteFinished()
{
    if (!BeginLoadSlot())
        return;
    CGlobalData& data = Store();
    FreeNotes(data.m_obLNoteInfo, m_nEraseType == eEraseTypeDeleted);
    m_obLNoteAttachPhoto = ScanRecordFilter::ConvertAll(data.m_obLNoteAttachment, &ScanRecordFilter::FromNoteAttachment);
    int count = data.m_obLNoteInfo.size();
    if (m_nEraseType == eEraseTypePrivate)
        count += m_obLNoteAttachPhoto.size();
    EndLoadSlot(count, &m_bScanNoteFinished, cMemoAttachment);
}

void KVScanResultView::SlotScanCallhistoryFinished()
{
    if (!BeginLoadSlot())
        return;
    EndKeptCategory(Store().m_obLCallLogSession, &m_bScanCallhistoryFinished, true);
    qCDebug(lcCommon) << "callhistory" << m_nTotalCount;
}

void KVScanResultView::SlotScanWhatappsFinished()
{
    if (!BeginLoadSlot())
        return;
    CGlobalData& data = Store();
    ScanRecordFilter::KeepChats(data.m_obLWhatsAppSession, m_nEraseType == eEraseTypeDeleted,
                                [](const OTHER_APP& chat) -> const QVector<OTHER_APP_INFO>& { return chat.vMessage; });
    m_obLWhatsAppAttachPhoto =
        ScanRecordFilter::ConvertAll(data.m_obLWhatsAppAttachment, &ScanRecordFilter::FromChatAttachment);
    int count = data.m_obLWhatsAppSession.size();
    if (m_nEraseType == eEraseTypePrivate)
        count += m_obLWhatsAppAttachPhoto.size();
    EndLoadSlot(count, &m_bScanWhatsAppFinished, cWhatsAppAttachment);
    qCDebug(lcCommon) << "whatapps===" << m_nTotalCount;
}

void KVScanResultView::SlotScanSafariHistoryFinished()
{
    if (!BeginLoadSlot())
        return;
    EndKeptCategory(Store().m_obLSafariHistory, &m_bScanSafariHistoryFinished, true);
    qCDebug(lcCommon) << "safarihistory" << m_nTotalCount;
}

void KVScanResultView::SlotScanSafariCookieFinished()
{
    if (!BeginLoadSlot())
        return;
    EndLoadSlot(Store().m_obLSafariCookie.size(), &m_bScanSafariCookieFinished);
    qCDebug(lcCommon) << "cookie" << m_nTotalCount;
}

void KVScanResultView::SlotScanSafariCacheFinished()
{
    if (!BeginLoadSlot())
        return;
    EndLoadSlot(Store().m_obLSafariCache.size(), &m_bScanSafariCacheFinished);
    qCDebug(lcCommon) << "cache" << m_nTotalCount;
}

void KVScanResultView::SlotScanViberFinished()
{
    if (!BeginLoadSlot())
        return;
    const bool wanted = m_nEraseType == eEraseTypeDeleted;
    QList<VIBER_SMS>& chats = Store().m_obLViberSession;
    ScanRecordFilter::KeepChats(chats, wanted,
                                [](const VIBER_SMS& chat) -> const QVector<VIBER_SMS_INFO>& { return chat.vMessage; });
    m_obLViberOtherApp.clear();
    m_obLViberOtherApp.reserve(chats.size());
    for (const VIBER_SMS& chat : chats)
        m_obLViberOtherApp.append(ScanRecordFilter::FromViber(chat, wanted));
    EndLoadSlot(m_obLViberOtherApp.size(), &m_bScanViberFinished);
    qCDebug(lcCommon) << "viber Scan_Data_Number " << m_nTotalCount;
}

void KVScanResultView::SlotScanLineFinished()
{
    if (!BeginLoadSlot())
        return;
    m_obLLineOtherApp = ScanRecordFilter::ConvertAll(Store().m_obLLineSession, &ScanRecordFilter::FromLine);
    ScanRecordFilter::KeepChats(m_obLLineOtherApp, m_nEraseType == eEraseTypeDeleted,
                                [](const OTHER_APP& chat) -> const QVector<OTHER_APP_INFO>& { return chat.vMessage; });
    EndLoadSlot(m_obLLineOtherApp.size(), &m_bScanLineFinished);
}

void KVScanResultView::SlotScanKikFinished()
{
    if (!BeginLoadSlot())
        return;
    CGlobalData& data = Store();
    const bool wanted = m_nEraseType == eEraseTypeDeleted;
    ScanRecordFilter::KeepChats(data.m_obLKikSession, wanted,
                                [](const KIK_SMS& chat) -> const QVector<KIK_SMS_INFO>& { return chat.vMessage; });
    m_obLKikAttachPhoto = ScanRecordFilter::ConvertAll(data.m_obLKikAttachment, &ScanRecordFilter::FromKikAttachment);
    m_obLKikOtherApp.clear();
    m_obLKikOtherApp.reserve(data.m_obLKikSession.size());
    for (const KIK_SMS& chat : data.m_obLKikSession)
        m_obLKikOtherApp.append(ScanRecordFilter::FromKik(chat, wanted));
    int count = m_obLKikOtherApp.size();
    if (m_nModelIndex == eErasePrivateDataModel)
        count += m_obLKikAttachPhoto.size();
    EndLoadSlot(count, &m_bScanKikFinished, cKikAttachment);
}

void KVScanResultView::SlotScanWeChatFinished()
{
    if (!BeginLoadSlot())
        return;
    CGlobalData& data = Store();
    const bool wanted = m_nEraseType == eEraseTypeDeleted;

    // Messages of the other state go, then the conversations left empty,
    // then the accounts left without a conversation; what goes is freed.
    QList<WeChatAccount> accounts;
    for (WeChatAccount account : data.m_obLWeChatAccount) {
        QVector<WeChatSession*> sessions;
        for (WeChatSession* session : account.vSession) {
            QVector<WeChatSMSBase*> messages;
            for (WeChatSMSBase* message : session->vWeChatMsgs) {
                if (message->bIsDeleted == wanted)
                    messages.append(message);
                else
                    delete message;
            }
            session->vWeChatMsgs = messages;
            if (messages.isEmpty())
                FreeSession(session);
            else
                sessions.append(session);
        }
        account.vSession = sessions;
        if (!sessions.isEmpty())
            accounts.append(account);
    }
    data.m_obLWeChatAccount = accounts;

    // The attachment entries follow the accounts kept, paired by account,
    // with the handles of the wanted state only.
    QList<WeChatAttachmentAccount> attachments;
    for (const WeChatAccount& account : accounts) {
        WeChatAttachmentAccount kept;
        kept.nAccountID = account.nAccountID;
        for (const WeChatAttachmentAccount& entry : data.m_obLWeChatAttachment) {
            if (entry.nAccountID != account.nAccountID)
                continue;
            kept.nValue1 = entry.nValue1;
            for (quint64 handle : entry.obLAttachmentID) {
                WeChatAttachmentMessage message;
                if (WeChatAttachmentReader::Read(handle, &message) && (message.nIsDeleted == 1) == wanted)
                    kept.obLAttachmentID.append(handle);
            }
            break;
        }
        attachments.append(kept);
    }
    data.m_obLWeChatAttachment = attachments;

    const int accountCount = accounts.size();
    for (int j = 0; j < accountCount; ++j) {
        WeChatAccountAttachment entry;
        entry.nIndex = j;
        entry.nAccountID = attachments.at(j).nAccountID;
        entry.obLPhotoInfo.reserve(attachments.at(j).obLAttachmentID.size());
        for (quint64 handle : attachments.at(j).obLAttachmentID) {
            WeChatAttachmentMessage message;
            WeChatAttachmentReader::Read(handle, &message);
            entry.obLPhotoInfo.append(ScanRecordFilter::FromWeChatAttachment(handle, message));
            qCDebug(lcCommon) << "tempWeChat->message" << message.strContent;
        }
        m_obLWechatAttachPhoto.append(entry);
    }

    int count = 0;
    if (accountCount >= 1) {
        count += accounts.first().vSession.size();
        if (m_nEraseType == eEraseTypePrivate)
            count += attachments.first().obLAttachmentID.size();
    }
    if (accountCount >= 2) {
        m_obLWechatViews.clear();
        m_obLWechatAttachmentCheckBox.clear();
        for (int n = 1; n < accountCount; ++n) {
            SetWeChatBox(n);
            count += accounts.at(n).vSession.size();
            m_obLWechatViews.append(nullptr);
            if (m_nEraseType == eEraseTypePrivate) {
                SetWeChatAttachmentBox(n);
                count += attachments.at(n).obLAttachmentID.size();
                if (n < m_obLWechatAttachPhoto.size())
                    m_obLWechatAttachmentViews.append(BuildAccountAttachmentGrid(n));
            }
        }
    }
    EndLoadSlot(count, &m_bScanWeChatFinished);
    qCDebug(lcCommon) << "wechat --------- " << m_nTotalCount;
}

void KVScanResultView::SlotScanCalendarFinished()
{
    if (!BeginLoadSlot())
        return;
    EndKeptCategory(Store().m_obLCalendarInfo, &m_bScanCalendarFinished, true);
}

void KVScanResultView::SlotScanBookmarkFinished()
{
    if (!BeginLoadSlot())
        return;
    EndKeptCategory(Store().m_obLBookmark, &m_bScanBookmarkFinished, m_nEraseType == eEraseTypeDeleted);
}

void KVScanResultView::SlotScanVoiceFinished()
{
    if (!BeginLoadSlot())
        return;
    EndKeptCategory(Store().m_obLVoiceMemo, &m_bScanVoiceFinished, m_nEraseType == eEraseTypeDeleted);
}

void KVScanResultView::BuildAttachmentView(int category)
{
    if (QWidget* grid = BuildAttachmentGrid(category))
        grid->hide();
}

QWidget* KVScanResultView::BuildAccountAttachmentGrid(int account)
{
    auto* grid = new PhotoView(m_nEraseType, &m_obLWechatAttachPhoto[account].obLPhotoInfo, account, ui->widget_2);
    PlaceViewer(grid);
    connect(grid, SIGNAL(checkCheckSignal(int,int)), this, SLOT(synchronizeWechatAttachmentListCheckSlot(int,int)));
    connect(this, SIGNAL(checkBoxChangeWechatListAttachmentSignal(bool,int)), grid,
            SLOT(receiveLeftCheckBoxState(bool,int)));
    const CStrangeCheckbox* box = m_obLWechatAttachmentCheckBox.value(account - 1);
    grid->RefreshCheckBoxInit(!box || box->checkState() != Qt::Unchecked);
    grid->hide();
    return grid;
}

void KVScanResultView::slotAllTaskEnd()
{
    if (!m_bEndPending)
        return;
    m_bEndPending = false;
    if (m_nModelIndex == EraseShell::CurrentModelIndex()) {
        qCDebug(lcCommon) << "load data End!";
        if (!g_obLSmsSessionCache.isSharedWith(Store().m_obLSmsSession)) {
            BackgroundRelease::Release(g_obLSmsSessionCache);
            g_obLSmsSessionCache = Store().m_obLSmsSession;
        }
        ScanIsOverFlag = true;
        const quint64 scan = m_nScan;
        // The wait handles events as they come and sleeps between them.
        QEventLoop wait;
        QTimer::singleShot(Delays::scaled(Delays::NestedLoop), &wait, &QEventLoop::quit);
        wait.exec();
        // A reset meanwhile ended this scan.
        if (!IsCurrentScan(scan))
            return;
        FreshTreeData(true);
        ui->btnBack->SetCustomButtonEnable(true);
        ui->btnBack->setDisabled(false);
        ui->btnEraseNow->SetCustomButtonEnable(m_nTotalCount > 0);
        if (m_nTotalCount > 0) {
            ui->label_SizeCount->setText(QString::number(m_nTotalCount));
            ui->label_SizeCount->show();
        }
        ShowCountLine();
        ui->pushButton_2->hide();
        ui->widget_6->hide();
        ui->widget_6->setProgressBarTime(0);
        ui->widget_6->stopTimer();
        if (m_pScanningData)
            m_pScanningData->Stop();
        if (m_nTotalCount == 0) {
            HideAllChildView();
            if (m_pScanningData) {
                m_pScanningData->SetImage(m_strImagePath + QStringLiteral("erase_scanning_no_data.png"), 1);
                m_pScanningData->show();
            }
        }
        ui->labelImageMini_2->setPixmap(QPixmap(m_strImagePath + QStringLiteral("device_mini.png")));
        m_nTotalCount = 0;
        TreeItemClicked(m_pCurrentItem, 0);
    }
    if (m_bAllLoaded)
        EraseShell::SetTabsEnabled(true);
}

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
    m_bBackupStopping = true;
    CController::GetInstance()->CancelTask(eTaskBackup);
    const quint64 scan = m_nScan;
    QPointer<KVScanResultView> page(this);
    QTimer::singleShot(Delays::scaled(Delays::StopWait), this, [page, scan] {
        // Not when the page was reset meanwhile and may run another scan.
        if (page && page->IsCurrentScan(scan))
            page->SlotChickStopTask();
    });
}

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
    // The records go, freed on a pool thread: the page shows none of them now.
    CGlobalData& data = Store();
    BackgroundRelease::Release(data.m_obLSmsSession);
    BackgroundRelease::Release(m_obLSmsAttachPhoto);
    BackgroundRelease::Release(data.m_obLCallLogSession);
    BackgroundRelease::Release(data.m_obAddressBook.m_obLContactInfo);
    BackgroundRelease::Release(data.m_obLPhotoInfo);
    for (STNoteSession& note : data.m_obLNoteInfo)
        qDeleteAll(note.obLRecord);
    data.m_obLNoteInfo.clear();
    BackgroundRelease::Release(m_obLNoteAttachPhoto);
    BackgroundRelease::Release(data.m_obLBookmark);
    BackgroundRelease::Release(data.m_obLCalendarInfo);
    BackgroundRelease::Release(data.m_obLSafariHistory);
    BackgroundRelease::Release(data.m_obLSafariCache);
    BackgroundRelease::Release(data.m_obLSafariCookie);
    BackgroundRelease::Release(data.m_obLVoiceMemo);
    BackgroundRelease::Release(data.m_obLWhatsAppSession);
    BackgroundRelease::Release(data.m_obLViberSession);
    BackgroundRelease::Release(data.m_obLLineSession);
    BackgroundRelease::Release(data.m_obLKikSession);
    BackgroundRelease::Release(m_obLKikAttachPhoto);
    BackgroundRelease::Release(m_obLWhatsAppAttachPhoto);
    BackgroundRelease::Release(m_obLKikOtherApp);
    BackgroundRelease::Release(m_obLLineOtherApp);
    BackgroundRelease::Release(m_obLViberOtherApp);
    // Every account's sessions: none of them may reach the next scan's erase.
    for (WeChatAccount& account : data.m_obLWeChatAccount) {
        for (WeChatSession* session : account.vSession)
            FreeSession(session);
        account.vSession.clear();
    }
}

bool KVScanResultView::WeChatAccountShown(int account) const
{
    if (!m_bScanWeChatFinished || account < 0)
        return false;
    return account == 0 ? m_pWechatCheckBox != nullptr : account <= m_obLWechatCheckBox.size();
}

// ---- Viewers ----

void KVScanResultView::TreeItemClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    if (!item || !m_bLoadsPosted)
        return;
    SetTreeWidgetElseactItemSelectState(ui->treeWidget_Scan_Type, item, false);
    m_pCurrentItem = item;
    const QString key = item->text(3);
    const CGlobalData& data = Store();
    struct Test
    {
        const char* prefix;
        bool empty;
        DataType type;
    };
    const Test tests[] = {
        {"Message", data.m_obLSmsSession.isEmpty(), eDataTypeMessage},
        {"SMS Attachment", m_obLSmsAttachPhoto.isEmpty(), eDataTypeSmsAttachment},
        {"Photo & Video", data.m_obLPhotoInfo.isEmpty(), eDataTypePhoto},
        {"Call History", data.m_obLCallLogSession.isEmpty(), eDataTypeCallHistory},
        {"Contact", data.m_obAddressBook.m_obLContactInfo.isEmpty(), eDataTypeContact},
        {"Note", data.m_obLNoteInfo.isEmpty(), eDataTypeNote},
        {"Memo Attachment", m_obLNoteAttachPhoto.isEmpty(), eDataTypeNoteAttachment},
        {"Bookmark", data.m_obLBookmark.isEmpty(), eDataTypeBookmark},
        {"Safari History", data.m_obLSafariHistory.isEmpty(), eDataTypeSafariHistory},
        {"Calendar", data.m_obLCalendarInfo.isEmpty(), eDataTypeCalendar},
        {"Safari Cache", data.m_obLSafariCache.isEmpty(), eDataTypeSafariCache},
        {"Safari Cookie", data.m_obLSafariCookie.isEmpty(), eDataTypeSafariCookie},
        {"Voice Memo", data.m_obLVoiceMemo.isEmpty(), eDataTypeVoiceMemo},
        {"WhatsApp Attachment", m_obLWhatsAppAttachPhoto.isEmpty(), eDataTypeWhatsAppAttachment},
        {"WhatsApp", data.m_obLWhatsAppSession.isEmpty(), eDataTypeWhatsApp},
        {"Viber", data.m_obLViberSession.isEmpty(), eDataTypeViber},
        {"LINE", data.m_obLLineSession.isEmpty(), eDataTypeLine},
        {"Kik", data.m_obLKikSession.isEmpty(), eDataTypeKik},
        {"MKik Attachment", m_obLKikAttachPhoto.isEmpty(), eDataTypeKikAttachment},
    };
    for (const Test& test : tests) {
        if (key.startsWith(QLatin1String(test.prefix)) && !test.empty) {
            AddWidgetByType(test.type);
            qCDebug(lcCommon) << "TreeItemClicked(" << key << ")";
            return;
        }
    }
    if (key.startsWith(QLatin1String("WeChat Attachment-"))) {
        // A bad or unknown account number opens nothing.
        bool ok = false;
        const int number = key.mid(18).toInt(&ok);
        const int account = ok ? number - 1 : -1;
        const QList<WeChatAttachmentAccount>& entries = data.m_obLWeChatAttachment;
        if (account >= 1 && account < entries.size() && !entries.at(account).obLAttachmentID.isEmpty()) {
            m_nWechatIndex = qint16(account);
            AddWidgetByType(eDataTypeWechatAccountAttachment);
            qCDebug(lcCommon) << "TreeItemClicked(" << key << ")";
        }
        return;
    }
    if (key.startsWith(QLatin1String("WeChat Attachment")) && !data.m_obLWeChatAttachment.isEmpty()
        && !data.m_obLWeChatAttachment.first().obLAttachmentID.isEmpty()) {
        AddWidgetByType(eDataTypeWechatAttachment);
    } else if (key.startsWith(QLatin1String("WeChat-"))) {
        bool ok = false;
        const int number = key.mid(7).toInt(&ok);
        if (ok && number >= 2 && number - 2 < m_obLWechatViews.size()) {
            m_nWechatIndex = qint16(number - 2);
            AddWidgetByType(eDataTypeWechatAccount);
        }
    } else if (key == QLatin1String("WeChat") && !data.m_obLWeChatAccount.isEmpty()
               && !data.m_obLWeChatAccount.first().vSession.isEmpty()) {
        AddWidgetByType(eDataTypeWechat);
    }
    qCDebug(lcCommon) << "TreeItemClicked(" << key << ")";
}

void KVScanResultView::PlaceViewer(QWidget* viewer)
{
    viewer->setGeometry(0, 0, ui->widget_2->width(), ui->widget_2->height());
    m_pRightLayout->addWidget(viewer);
}

void KVScanResultView::InstallViewer(QWidget** member, QWidget* viewer, const char* syncSlot, const char* boxSignal)
{
    *member = viewer;
    PlaceViewer(viewer);
    connect(viewer, SIGNAL(checkCheckSignal(int)), this, syncSlot);
    connect(this, boxSignal, viewer, SLOT(receiveLeftCheckBoxState(bool)));
}

template <typename Viewer, typename List>
Viewer* KVScanResultView::BuildRecordViewer(QWidget** member, List* list, const char* syncSlot, const char* boxSignal)
{
    if (*member)
        return nullptr;
    auto* viewer = new Viewer(m_nEraseType, list, ui->widget_2);
    InstallViewer(member, viewer, syncSlot, boxSignal);
    return viewer;
}

QWidget* KVScanResultView::BuildAttachmentGrid(int category)
{
    struct Grid
    {
        int category;
        QWidget* KVScanResultView::*member;
        QList<PHOTO_INFO> KVScanResultView::*list;   // null: account 0's WeChat attachments
        const char* syncSlot;
        const char* boxSignal;
    };
    static const Grid grids[] = {
        {cSmsAttachment, &KVScanResultView::m_pMsgAttachmentView,
         &KVScanResultView::m_obLSmsAttachPhoto, SLOT(synchronizeSMSAttachmentCheckSlot(int)),
         SIGNAL(checkBoxChangeSMSAttachmentSignal(bool))},
        {cMemoAttachment, &KVScanResultView::m_pNoteAttachmentView,
         &KVScanResultView::m_obLNoteAttachPhoto, SLOT(synchronizeNoteAttachmentCheckSlot(int)),
         SIGNAL(checkBoxChangeNoteAttachmentSignal(bool))},
        {cWhatsAppAttachment, &KVScanResultView::m_pWhatsAppAttachmentView, &KVScanResultView::m_obLWhatsAppAttachPhoto,
         SLOT(synchronizeWhatsAppAttachmentCheckSlot(int)), SIGNAL(checkBoxChangeWhatsAppAttachmentSignal(bool))},
        {cKikAttachment, &KVScanResultView::m_pKikAttachmentView,
         &KVScanResultView::m_obLKikAttachPhoto, SLOT(synchronizeKikAttachmentCheckSlot(int)),
         SIGNAL(checkBoxChangeKikAttachmentSignal(bool))},
        {cWechatAttachment, &KVScanResultView::m_pWechatAttachmentView, nullptr,
         SLOT(synchronizeWechatAttachmentCheckSlot(int)), SIGNAL(checkBoxChangeWechatAttachmentSignal(bool))},
    };
    for (const Grid& grid : grids) {
        if (grid.category != category)
            continue;
        QList<PHOTO_INFO>* list = nullptr;
        if (grid.list) {
            list = &(this->*grid.list);
        } else {
            // Account 0's attachments; nothing to show before WeChat loaded.
            if (m_obLWechatAttachPhoto.isEmpty())
                return nullptr;
            list = &m_obLWechatAttachPhoto.first().obLPhotoInfo;
        }
        auto* viewer = BuildRecordViewer<PhotoView>(&(this->*grid.member), list, grid.syncSlot, grid.boxSignal);
        if (viewer) {
            const CStrangeCheckbox* box = this->*ScanResultCategories::Get(category).box;
            viewer->RefreshCheckBoxInit(!box || box->checkState() != Qt::Unchecked);
        }
        return viewer;
    }
    return nullptr;
}

void KVScanResultView::BuildWechatView(QWidget** member, int account)
{
    auto* viewer = new KVWechatView(m_nEraseType, Store().m_obLWeChatAccount, account, ui->widget_2);
    *member = viewer;
    PlaceViewer(viewer);
    CStrangeCheckbox* box = m_pWechatCheckBox;
    if (account == 0) {
        connect(viewer, SIGNAL(checkCheckSignal(int,int)), this, SLOT(synchronizeWechatCheckSlot(int,int)));
        connect(this, SIGNAL(checkBoxChangeWechatSignal(bool)), viewer, SLOT(receiveLeftCheckBoxState(bool)));
    } else {
        connect(viewer, SIGNAL(checkCheckSignal(int,int)), this, SLOT(synchronizeWechatListCheckSlot(int,int)));
        connect(this, SIGNAL(checkBoxChangeWechatListSignal(bool,int)), viewer,
                SLOT(receiveLeftCheckBoxState(bool,int)));
        box = account - 1 < m_obLWechatCheckBox.size() ? m_obLWechatCheckBox.at(account - 1) : nullptr;
    }
    viewer->LoadStartData();
    // The account's box was cleared before its viewer existed: so are its messages.
    if (box && box->checkState() == Qt::Unchecked)
        viewer->receiveLeftCheckBoxState(false);
}

void KVScanResultView::AddWidgetByType(DataType type)
{
    HideAllChildView();
    CGlobalData& data = Store();
    const char* logKey = nullptr;
    QWidget* shown = nullptr;
    // One chat viewer class serves four apps.
    const auto chats = [this](QWidget** member, int app, QList<OTHER_APP>* list, const char* syncSlot,
                              const char* boxSignal) {
        if (*member)
            return *member;
        auto* viewer = new KvOtherappView(app, m_nEraseType, list, ui->widget_2);
        InstallViewer(member, viewer, syncSlot, boxSignal);
        viewer->LoadStartData();
        return *member;
    };
    switch (type) {
    case eDataTypeMessage:
        logKey = "SHOW_MSG";
        if (auto* viewer = BuildRecordViewer<MessageView>(&m_pMessageView, &data.m_obLSmsSession,
                                                          SLOT(synchronizeMsgCheckSlot(int)),
                                                          SIGNAL(checkBoxChangeMessageSignal(bool))))
            viewer->LoadStartData();
        shown = m_pMessageView;
        break;
    case eDataTypeSmsAttachment:
        logKey = "SHOW_SMSATTACHMENTS";
        BuildAttachmentGrid(cSmsAttachment);
        shown = m_pMsgAttachmentView;
        break;
    case eDataTypePhoto:
        logKey = "SHOW_IMAGE";
        if (!m_pPhotoView) {
            auto* viewer = new CImageShowWid(m_nEraseType, &data.m_obLPhotoInfo, ui->widget_2);
            m_pPhotoView = viewer;
            PlaceViewer(viewer);
            connect(viewer, SIGNAL(SlotStateChanged(int)), this, SLOT(synchronizePhotoCheckSlot(int)));
            connect(this, SIGNAL(checkBoxChangePhotoSignal(bool)), viewer, SLOT(slotCheckBoxSelectAll(bool)));
            viewer->RefreshCheckBoxInit(m_pPhotoCheckBox && m_pPhotoCheckBox->checkState() != Qt::Unchecked);
            viewer->InitData();
        }
        shown = m_pPhotoView;
        break;
    case eDataTypeCallHistory:
        logKey = "SHOW_CALLRECORD";
        if (auto* viewer = BuildRecordViewer<CallLogView>(&m_pCallLogView, &data.m_obLCallLogSession,
                                                          SLOT(synchronizeCallHistoryCheckSlot(int)),
                                                          SIGNAL(checkBoxChangeCallHistorySignal(bool))))
            viewer->LoadStartData();
        shown = m_pCallLogView;
        break;
    case eDataTypeCalendar:
        logKey = "SHOW_CALENDAR";
        if (auto* viewer = BuildRecordViewer<CallendarView>(&m_pCalendarView, &data.m_obLCalendarInfo,
                                                            SLOT(synchronizeCalendarCheckSlot(int)),
                                                            SIGNAL(checkBoxChangeCalendarSignal(bool))))
            viewer->LoadStartData();
        shown = m_pCalendarView;
        break;
    case eDataTypeContact:
        logKey = "SHOW_CONTACT";
        if (auto* viewer = BuildRecordViewer<ContactView>(&m_pContactView, &data.m_obAddressBook.m_obLContactInfo,
                                                          SLOT(synchronizeContactCheckSlot(int)),
                                                          SIGNAL(checkBoxChangeContactSignal(bool))))
            viewer->LoadStartData();
        shown = m_pContactView;
        break;
    case eDataTypeWhatsApp:
        logKey = "SHOW_WHATSAPP";
        shown = chats(&m_pWhatsAppView, KvOtherappView::WhatsApp, &data.m_obLWhatsAppSession,
                      SLOT(synchronizeWhatsAppCheckSlot(int)), SIGNAL(checkBoxChangeWhatsAppSignal(bool)));
        break;
    case eDataTypeWhatsAppAttachment:
        logKey = "SHOW_WHATSAPPATTACHMENTS";
        BuildAttachmentGrid(cWhatsAppAttachment);
        shown = m_pWhatsAppAttachmentView;
        break;
    case eDataTypeNote:
        logKey = "SHOW_MEMO";
        // The viewer ticks the very notes the erase reads.
        if (auto* viewer = BuildRecordViewer<Note>(&m_pNoteView, &data.m_obLNoteInfo, SLOT(synchronizeNotesCheckSlot(int)),
                                                   SIGNAL(checkBoxChangeNotesSignal(bool))))
            viewer->LoadStartData();
        shown = m_pNoteView;
        break;
    case eDataTypeBookmark:
        logKey = "SHOW_BOOKMARK";
        if (auto* viewer = BuildRecordViewer<BookMarkView>(&m_pBookmarkView, &data.m_obLBookmark,
                                                           SLOT(synchronizeBookmarkCheckSlot(int)),
                                                           SIGNAL(checkBoxChangeBookmarkSignal(bool))))
            viewer->LoadStartData();
        shown = m_pBookmarkView;
        break;
    case eDataTypeSafariHistory:
        logKey = "SHOW_SAFARIHISTORY";
        if (auto* viewer = BuildRecordViewer<SafariHistory>(&m_pSafariHistoryView, &data.m_obLSafariHistory,
                                                            SLOT(synchronizeSafariHistoryCheckSlot(int)),
                                                            SIGNAL(checkBoxChangeSafariHistorySignal(bool))))
            viewer->LoadStartData();
        shown = m_pSafariHistoryView;
        break;
    case eDataTypeVoiceMemo:
        logKey = "SHOW_VOICEMEMO";
        if (auto* viewer = BuildRecordViewer<VoiceMemos>(&m_pVoiceMemoView, &data.m_obLVoiceMemo,
                                                         SLOT(synchronizeVoiceMemoCheckSlot(int)),
                                                         SIGNAL(checkBoxChangeVoiceMemoSignal(bool)))) {
            viewer->ShowAllVoiceMemo();
            viewer->LoadChangedData();
        } else if (auto* built = qobject_cast<VoiceMemos*>(m_pVoiceMemoView)) {
            if (built->DataIsChange())
                built->LoadChangedData();
        }
        shown = m_pVoiceMemoView;
        break;
    case eDataTypeWechat:
        logKey = "SHOW_WECHAT";
        if (!m_pWechatView)
            BuildWechatView(&m_pWechatView, 0);
        shown = m_pWechatView;
        break;
    case eDataTypeWechatAttachment:
        BuildAttachmentGrid(cWechatAttachment);
        shown = m_pWechatAttachmentView;
        break;
    case eDataTypeKik:
        logKey = "SHOW_KIK";
        shown = chats(&m_pKikView, KvOtherappView::Kik, &m_obLKikOtherApp, SLOT(synchronizeKikCheckSlot(int)),
                      SIGNAL(checkBoxChangeKikSignal(bool)));
        break;
    case eDataTypeSafariCache:
        logKey = "SHOW_SAFARICACHE";
        if (auto* viewer = BuildRecordViewer<SafariCache>(&m_pSafariCacheView, &data.m_obLSafariCache,
                                                          SLOT(synchronizeSafariCacheCheckSlot(int)),
                                                          SIGNAL(checkBoxChangeSafariCacheSignal(bool))))
            viewer->LoadStartData();
        shown = m_pSafariCacheView;
        break;
    case eDataTypeSafariCookie:
        logKey = "SHOW_SAFARICOOKIE";
        if (auto* viewer = BuildRecordViewer<SafariCookie>(&m_pSafariCookieView, &data.m_obLSafariCookie,
                                                           SLOT(synchronizeSafariCookieCheckSlot(int)),
                                                           SIGNAL(checkBoxChangeSafariCookieSignal(bool))))
            viewer->LoadStartData();
        shown = m_pSafariCookieView;
        break;
    case eDataTypeNoteAttachment:
        logKey = "SHOW_MEMOATTACHMENT";
        BuildAttachmentGrid(cMemoAttachment);
        shown = m_pNoteAttachmentView;
        break;
    case eDataTypeViber:
        logKey = "SHOW_VIBER";
        shown = chats(&m_pViberView, KvOtherappView::Viber, &m_obLViberOtherApp, SLOT(synchronizeViberCheckSlot(int)),
                      SIGNAL(checkBoxChangeViberSignal(bool)));
        break;
    case eDataTypeLine:
        logKey = "SHOW_LINE";
        shown = chats(&m_pLineView, KvOtherappView::Line, &m_obLLineOtherApp, SLOT(synchronizeLineCheckSlot(int)),
                      SIGNAL(checkBoxChangeLineSignal(bool)));
        break;
    case eDataTypeKikAttachment:
        logKey = "SHOW_KIKATTACHMENT";
        BuildAttachmentGrid(cKikAttachment);
        shown = m_pKikAttachmentView;
        break;
    case eDataTypeWechatAccount:
        if (m_nWechatIndex >= 0 && m_nWechatIndex < m_obLWechatViews.size()) {
            if (!m_obLWechatViews.at(m_nWechatIndex))
                BuildWechatView(&m_obLWechatViews[m_nWechatIndex], m_nWechatIndex + 1);
            shown = m_obLWechatViews.at(m_nWechatIndex);
        }
        break;
    case eDataTypeWechatAccountAttachment:
        shown = m_nWechatIndex >= 1 && m_nWechatIndex - 1 < m_obLWechatAttachmentViews.size()
                    ? m_obLWechatAttachmentViews.at(m_nWechatIndex - 1)
                    : nullptr;
        break;
    }
    if (logKey)
        UtilityTool::WriteToLogFile("%s", logKey);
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
    for (QWidget* viewer : {m_pMessageView, m_pMsgAttachmentView, m_pPhotoView, m_pCallLogView, m_pCalendarView,
                            m_pContactView, m_pWhatsAppView, m_pWhatsAppAttachmentView, m_pNoteView,
                            m_pNoteAttachmentView, m_pBookmarkView, m_pSafariHistoryView, m_pSafariCacheView,
                            m_pSafariCookieView, m_pVoiceMemoView, m_pViberView, m_pLineView, m_pKikView,
                            m_pKikAttachmentView, m_pWechatView, m_pWechatAttachmentView}) {
        if (viewer)
            viewer->hide();
    }
    for (QWidget* viewer : m_obLWechatViews + m_obLWechatAttachmentViews) {
        if (viewer)
            viewer->hide();
    }
}

void KVScanResultView::SetTreeWidgetElseactItemSelectState(QTreeWidget* tree, QTreeWidgetItem* item, const bool& state)
{
    const QString text = item ? item->text(2) : QString();
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    const int count = open >= 0 && close > open ? text.mid(open + 1, close - open - 1).toInt() : 0;
    if (!tree)
        return;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = tree->topLevelItem(i);
        if (other != item) {
            if (other->isSelected() != state)
                other->setSelected(state);
        } else if (count > 0) {
            other->setSelected(true);
        }
    }
}

void KVScanResultView::NoBodyClickedTree()
{
    if (m_pCurrentItem)
        return;
    QTreeWidget* tree = ui->treeWidget_Scan_Type;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (item->flags() & Qt::ItemIsEnabled) {
            TreeItemClicked(item, 0);
            item->setSelected(true);
            break;
        }
    }
    m_bItemSelected = true;
}

// ---- Check states ----

void KVScanResultView::OnCategoryBox(int category, bool check)
{
    const CategoryInfo& info = ScanResultCategories::Get(category);
    CStrangeCheckbox* box = this->*info.box;
    if (!ScanIsOverFlag && category != cContact) {
        // The WeChat boxes stay ticked while loading.
        if ((category == cWechat || category == cWechatAttachment) && box)
            box->setCheckState(Qt::Checked);
        return;
    }
    if (box)
        box->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    if (!check)
        ui->btnEraseNow->SetCustomButtonEnable(false);
    if (info.mark)
        info.mark(*this, check);
    CheckEraseBtnIsSetDisabled();
    QMetaObject::invokeMethod(this, info.boxSignal, Qt::DirectConnection, Q_ARG(bool, check));
}

void KVScanResultView::ApplySyncState(CStrangeCheckbox* box, int check)
{
    if (box) {
        if (check == 2) {
            box->setCheckState(Qt::Checked);
        } else if (check == 1) {
            box->setCheckState(Qt::PartiallyChecked);
        } else if (check == 0) {
            box->setCheckState(Qt::Unchecked);
            ui->btnEraseNow->SetCustomButtonEnable(false);
        }
    }
    CheckEraseBtnIsSetDisabled();
}

void KVScanResultView::OnCategorySync(int category, int check)
{
    ApplySyncState(this->*ScanResultCategories::Get(category).box, check);
}

void KVScanResultView::CheckEraseBtnIsSetDisabled()
{
    if (!m_bAllLoaded)
        return;
    QList<CStrangeCheckbox*> boxes;
    if (m_nEraseType == eEraseTypeDeleted) {
        boxes = {m_pMessageCheckBox, m_pContactCheckBox, m_pCalendarCheckBox, m_pCallHistoryCheckBox,
                 m_pNotesCheckBox, m_pSafariHistoryCheckBox, m_pBookmarkCheckBox, m_pPhotoCheckBox,
                 m_pVoiceMemoCheckBox, m_pWhatsAppCheckBox, m_pKikCheckBox, m_pViberCheckBox, m_pLineCheckBox,
                 m_pWechatCheckBox};
        boxes += m_obLWechatCheckBox;
    } else if (m_nEraseType == eEraseTypePrivate) {
        boxes = {m_pMessageCheckBox, m_pMsgAttachmentCheckBox, m_pCalendarCheckBox, m_pCallHistoryCheckBox,
                 m_pSafariCookieCheckBox, m_pSafariCacheCheckBox, m_pSafariHistoryCheckBox, m_pPhotoCheckBox,
                 m_pNotesCheckBox, m_pNoteAttachmentCheckBox, m_pWhatsAppCheckBox, m_pWhatsAppAttachmentCheckBox,
                 m_pKikCheckBox, m_pKikAttachmentCheckBox, m_pViberCheckBox, m_pLineCheckBox, m_pWechatCheckBox};
        boxes += m_obLWechatCheckBox;
        boxes << m_pWechatAttachmentCheckBox;
        boxes += m_obLWechatAttachmentCheckBox;
    } else {
        return;
    }
    for (CStrangeCheckbox* box : boxes) {
        if (box && box->checkState() != Qt::Unchecked) {
            ui->btnEraseNow->SetCustomButtonEnable(true);
            return;
        }
    }
}

void KVScanResultView::SlotCheckBoxChangeMessage(bool check) { OnCategoryBox(cMessage, check); }
void KVScanResultView::SlotCheckBoxChangeMsgAttachment(bool check) { OnCategoryBox(cSmsAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeContact(bool check) { OnCategoryBox(cContact, check); }
void KVScanResultView::SlotCheckBoxChangeCalendar(bool check) { OnCategoryBox(cCalendar, check); }
void KVScanResultView::SlotCheckBoxChangeCallHistory(bool check) { OnCategoryBox(cCallHistory, check); }
void KVScanResultView::SlotCheckBoxChangeNotes(bool check) { OnCategoryBox(cNote, check); }
void KVScanResultView::SlotCheckBoxChangeNoteAttachment(bool check) { OnCategoryBox(cMemoAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeSafariHistory(bool check) { OnCategoryBox(cSafariHistory, check); }
void KVScanResultView::SlotCheckBoxChangeBookmark(bool check) { OnCategoryBox(cBookmark, check); }
void KVScanResultView::SlotCheckBoxChangePhoto(bool check) { OnCategoryBox(cPhoto, check); }
void KVScanResultView::SlotCheckBoxChangeSafariCache(bool check) { OnCategoryBox(cSafariCache, check); }
void KVScanResultView::SlotCheckBoxChangeSafariCookie(bool check) { OnCategoryBox(cSafariCookie, check); }
void KVScanResultView::SlotCheckBoxChangeVoiceMemo(bool check) { OnCategoryBox(cVoiceMemo, check); }
void KVScanResultView::SlotCheckBoxChangeWhatsApp(bool check) { OnCategoryBox(cWhatsApp, check); }
void KVScanResultView::SlotCheckBoxChangeWhatsAppAttachment(bool check) { OnCategoryBox(cWhatsAppAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeViber(bool check) { OnCategoryBox(cViber, check); }
void KVScanResultView::SlotCheckBoxChangeLine(bool check) { OnCategoryBox(cLine, check); }
void KVScanResultView::SlotCheckBoxChangeKik(bool check) { OnCategoryBox(cKik, check); }
void KVScanResultView::SlotCheckBoxChangeKikAttachment(bool check) { OnCategoryBox(cKikAttachment, check); }
void KVScanResultView::SlotCheckBoxChangeWechat(bool check) { OnCategoryBox(cWechat, check); }
void KVScanResultView::SlotCheckBoxChangeWechatAttachment(bool check) { OnCategoryBox(cWechatAttachment, check); }

void KVScanResultView::SlotCheckBoxChangeWechatList(bool check)
{
    auto* box = qobject_cast<CStrangeCheckbox*>(sender());
    const int k = m_obLWechatCheckBox.indexOf(box);
    if (k < 0)
        return;
    if (!ScanIsOverFlag) {
        box->setCheckState(Qt::Checked);
        return;
    }
    const int account = k + 1;
    QList<WeChatAccount>& accounts = Store().m_obLWeChatAccount;
    if (account >= accounts.size())
        return;
    box->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    if (!check)
        ui->btnEraseNow->SetCustomButtonEnable(false);
    for (WeChatSession* session : accounts[account].vSession)
        session->bIsChecked = check;
    CheckEraseBtnIsSetDisabled();
    emit checkBoxChangeWechatListSignal(check, account);
}

void KVScanResultView::SlotCheckBoxChangeWechatAttachmentList(bool check)
{
    auto* box = qobject_cast<CStrangeCheckbox*>(sender());
    const int k = m_obLWechatAttachmentCheckBox.indexOf(box);
    if (k < 0)
        return;
    if (!ScanIsOverFlag) {
        box->setCheckState(Qt::Checked);
        return;
    }
    const int account = k + 1;
    box->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    if (!check)
        ui->btnEraseNow->SetCustomButtonEnable(false);
    if (account < m_obLWechatAttachPhoto.size())
        SetAllChecked(m_obLWechatAttachPhoto[account].obLPhotoInfo, check);
    CheckEraseBtnIsSetDisabled();
    emit checkBoxChangeWechatListAttachmentSignal(check, account);
}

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
    if (indexID == 0)
        OnCategorySync(cWechat, check);
}

void KVScanResultView::synchronizeWechatListCheckSlot(int check, int indexID)
{
    if (indexID != 0 && indexID - 1 >= 0 && indexID - 1 < m_obLWechatCheckBox.size())
        ApplySyncState(m_obLWechatCheckBox.at(indexID - 1), check);
}

void KVScanResultView::synchronizeWechatAttachmentListCheckSlot(int check, int indexID)
{
    if (indexID != 0 && indexID - 1 >= 0 && indexID - 1 < m_obLWechatAttachmentCheckBox.size())
        ApplySyncState(m_obLWechatAttachmentCheckBox.at(indexID - 1), check);
}
