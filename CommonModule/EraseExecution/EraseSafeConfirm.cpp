/*
 * Makes sure the user wants to erase, then posts the erase requests of the scan features.
 * OnClickedEraseNowBtn runs the gates in turn (Find My iPhone, the typed word, the time estimate),
 * hands the level to the restart page and calls the Post methods. These read the ticks the user
 * set and fill m_mapEraseItems, which the erase step then waits on, so the map has to be complete
 * before ResetData gets it and stay unchanged during the run. Mode 0 means private data, another
 * mode deleted files. The fragment feature posts nothing from here and just changes page.
 */
#include "EraseSafeConfirm.h"
#include "LogCategories.h"

#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "DeviceRestartView.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "EraseTipDialog.h"
#include "KVCustomNOButton.h"
#include "KVEraseDeletedFilesModel.h"
#include "KVEraseFragmentDataModel.h"
#include "KVErasePrivateDataModel.h"
#include "KVMessageBox.h"
#include "KVPageQuestion.h"
#include "KVScanResultView.h"
#include "CStrangeCheckbox.h"
#include "LevelFile.h"
#include "SafeLevelSettingDialog.h"
#include "UtilityTool.h"
#include "ui_EraseSafeConfirm.h"

#include <QDebug>

namespace {
// Compared with EraseShell::CurrentModelIndex() and, for Cancel, with m_nModelIndex, so they must
// keep the shell's numbering. The Post methods use a different number, the mode: 0 goes with model
// 3 and 1 with model 2.
const int kDeletedFilesModel = 2;
const int kPrivateDataModel = 3;
const int kFragmentModel = 4;
// Typed qint64 so that device sizes in bytes are divided in 64 bits.
const qint64 kGiB = qint64(1) << 30;

KVEraseScanModel* FeatureModel(int mode)
{
    if (mode != 0)
        return KVEraseDeletedFilesModel::GetInstance();
    return KVErasePrivateDataModel::GetInstance();
}

KVScanResultView* ScanPage(int mode)
{
    KVEraseScanModel* model = FeatureModel(mode);
    return model ? model->ScanResultView() : nullptr;
}

using ScanBox = CStrangeCheckbox* KVScanResultView::*;

// Whether the feature's scan result page shows the box and it is ticked
// (partly ticked counts).
bool BoxTicked(int mode, ScanBox box)
{
    // The box is a pointer to member, so one function serves the different check boxes of the
    // page. A missing page, a null box and a box without a tick all give false.
    KVScanResultView* page = ScanPage(mode);
    CStrangeCheckbox* shown = page ? page->*box : nullptr;
    return shown && shown->IsChecked();
}

// A list the Erase Private Data page converted, null without the page.
template <typename List>
const List* PrivatePageList(List KVScanResultView::*list)
{
    // The pointer leads into the page's own member, with no copy made, so it must not be kept
    // beyond the life of the page.
    KVScanResultView* page = ScanPage(0);
    return page ? &(page->*list) : nullptr;
}

const QList<OTHER_APP>* PageChats(int mode, QList<OTHER_APP> KVScanResultView::*list)
{
    KVScanResultView* page = ScanPage(mode);
    return page ? &(page->*list) : nullptr;
}

// Works for record types that have bIsChecked and nID. The order of the list is kept. An empty
// list, or one without ticks, gives an empty vector, which PostCategory records as not posted.
template <typename Record>
std::vector<quint64> CheckedIds(const QList<Record>& records)
{
    std::vector<quint64> ids;
    for (const Record& record : records) {
        if (record.bIsChecked)
            ids.push_back(record.nID);
    }
    return ids;
}

// The ticked chats of the page, at the positions the shared list also has.
std::vector<quint64> CheckedChats(const QList<OTHER_APP>* page, int sharedCount)
{
    std::vector<quint64> ids;
    if (!page)
        return ids;
    // Both bounds count: with 5 rows on the page and 3 in the shared list, rows 0 to 2 are looked
    // at and a tick on row 4 is left out. Ticks and ids come from the page; the shared list gives
    // just its size.
    for (int i = 0; i < sharedCount && i < page->size(); ++i) {
        if (page->at(i).bIsChecked)
            ids.push_back(page->at(i).nID);
    }
    return ids;
}

ERASE_TYPE EraseType(int mode)
{
    return mode != 0 ? eEraseTypeDeleted : eEraseTypePrivate;
}
} // namespace

EraseSafeConfirm::EraseSafeConfirm(int index, QWidget* parent)
    : CCustomWidget(parent)
    , m_nPasses(1)
    , m_nLevel(1)
    , m_nFillTimes(1)
    , ui(new Ui::EraseSafeConfirm)
    , m_nAboutEraseDataTime(0)
    , m_nModelIndex(index)
{
    // The widgets must exist before InitCtrl, whose first step, ReadLevelInfo, writes to lineEdit
    // and the level link. That step also replaces the m_nLevel of 1 set above.
    ui->setupUi(this);
    InitCtrl();
}

EraseSafeConfirm::~EraseSafeConfirm()
{
    delete ui;
}

void EraseSafeConfirm::InitCtrl()
{
    ReadLevelInfo();
    SetChangeIcon(QStringLiteral("erase_deleted_files_icon.png"));
    EraseButtonLook::DressBack(ui->CancelBtn, 110, 30);
    EraseButtonLook::Dress(ui->EraseNowBtn, QStringLiteral("button110_2_normal.png"),
                           QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                           QColor(255, 255, 255), 110, 30);
    connect(ui->label_level_link, &QLabel::linkActivated, this, &EraseSafeConfirm::OnLinkLevel);
    connect(ui->CancelBtn, &KVCustomNOButton::clicked, this, &EraseSafeConfirm::OnClickedCancelBtn);
    connect(ui->EraseNowBtn, &KVCustomNOButton::clicked, this, &EraseSafeConfirm::OnClickedEraseNowBtn);

    ui->label_erase_decription->setFont(gSkin.GetFontStyle(CSkin::FontStyle(26)));
    for (QLabel* label : {ui->label_first_description, ui->label_second_description, ui->label_third_description})
        label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->label_security_level->setFont(gSkin.GetFontStyle(CSkin::FontStyle(13)));
    ui->label_level_link->setFont(gSkin.GetFontStyle(CSkin::FontStyle(11)));
    ui->label_level_link->setTextFormat(Qt::RichText);
    // QLabel emits linkActivated just when it does not open links itself, so OnLinkLevel depends
    // on this setting. The href in the link text is a plain marker, not an address to open.
    ui->label_level_link->setOpenExternalLinks(false);
    ui->label_5->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->label_6->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->label_delete_3->setFont(gSkin.GetFontStyle(CSkin::FontStyle(11)));
    ui->lineEdit->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->CancelBtn->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->EraseNowBtn->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    // Replaces the border that ReadLevelInfo set at the top of InitCtrl, so this has to come after
    // that call to take effect.
    ui->lineEdit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #e6e6e6;border-radius:2px}"));
}

void EraseSafeConfirm::SetEraseTitleText(QString text)
{
    ui->label_erase_decription->setText(text);
}

void EraseSafeConfirm::SetChangeIcon(QString fileName)
{
    ui->label_BigImage->setPixmap(QPixmap(gSkin.GetImagePath() + fileName));
}

int EraseSafeConfirm::GetSafeLevel()
{
    return m_nLevel;
}

void EraseSafeConfirm::SetAboutEraseDataTime(int minutes)
{
    // Holds until the user gets as far as the time estimate in OnClickedEraseNowBtn, which works
    // out its own value from the device's sizes.
    m_nAboutEraseDataTime = minutes;
}

void EraseSafeConfirm::ReInitCtrl()
{
    ReadLevelInfo();
    ui->lineEdit->clear();
}

void EraseSafeConfirm::SlotInitData()
{
    ReInitCtrl();
}

void EraseSafeConfirm::ReadLevelInfo()
{
    ui->lineEdit->clear();
    ui->lineEdit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid;border-radius:2px}"));
    qCDebug(lcCommon) << "Level file:" << LevelFile::Path();
    LevelFile::CreateDefault();
    QByteArray text;
    // The shell's level is the fallback: when the file cannot be read, that level is shown and the
    // shell is not written to. When it can, the file wins and the shell is brought into line, so
    // that InitShowEventData, which asks the shell, shows the same level.
    int level = EraseShell::Level();
    if (LevelFile::ReadText(&text) == LevelFile::eRead) {
        // Every number but High and Low reads as Medium, for the link and the passes alike.
        level = LevelFile::LevelOfNumber(QString::fromLatin1(text).toInt(nullptr, 10));
        EraseShell::SetLevel(level);
    }
    SettingLevel(level);
}

void EraseSafeConfirm::SettingLevel(int level)
{
    // The scale runs downwards: 0 is High, 1 is Medium and 2 is Low. The number kept in m_nLevel
    // is the one the next run starts with; the shell's level is not written here.
    if (level == 2)
        ui->label_level_link->setText(tr("<p><a href=\"level\"><span style=\"text-decoration: underline; color:#2990ff;\">Low</span></a></p>"));
    else if (level == 0)
        ui->label_level_link->setText(tr("<p><a href=\"level\"><span style=\"text-decoration: underline; color:#2990ff;\">High</span></a></p>"));
    else
        ui->label_level_link->setText(tr("<p><a href=\"level\"><span style=\"text-decoration: underline; color:#2990ff;\">Medium</span></a></p>"));
    m_nLevel = level;
}

void EraseSafeConfirm::onConfirmSettingLevel(int level)
{
    SettingLevel(level);
    ui->label_level_link->repaint();
}

void EraseSafeConfirm::OnLinkLevel()
{
    // The dialog lives on the stack, so its connection ends with it. The choice arrives through
    // the signal, which is why the result of exec() is not used.
    SafeLevelSettingDialog dialog(this);
    connect(&dialog, &SafeLevelSettingDialog::onSettingLevel, this, &EraseSafeConfirm::onConfirmSettingLevel);
    dialog.exec();
}

void EraseSafeConfirm::OnClickedCancelBtn()
{
    // Both branches ask for page 2, but the fragment model has its own signal for it. The index is
    // the one given at construction, not the shell's current one.
    if (m_nModelIndex == kFragmentModel)
        emit signalClickedCancelBtn(2);
    else
        emit SignalSwitchPage(2);
}

bool EraseSafeConfirm::IsShowFindMyiPhone()
{
    // A result of true means that the setting is off and the erase may go on. When it is on, the
    // tip stays up until it is closed, and false makes OnClickedEraseNowBtn return before anything
    // is posted.
    if (CController::GetInstance()->TestDevFindMyiPhoneState()) {
        qCDebug(lcCommon) << "Find My iPhone is on";
        EraseTipDialog tip(eFindMyiPhoneTip, this);
        tip.exec();
        return false;
    }
    qCDebug(lcCommon) << "Find My iPhone is off";
    return true;
}

int EraseSafeConfirm::EraseMinutes(qint64 freeBytes, qint64 totalBytes, int passes)
{
    // Free space counts once per pass and used space once, at a minute per GiB, with 2 minutes
    // added per pass and 2 more at the end. With 64 GiB in total, 40 of them free, and 2 passes:
    // (40 + 2) * 2 + 24 + 2 = 110 minutes. With 0 passes just 26 remain. Both divisions drop
    // fractions of a GiB.
    return int((freeBytes / kGiB + 2) * passes + (totalBytes - freeBytes) / kGiB + 2);
}

void EraseSafeConfirm::OnClickedEraseNowBtn()
{
    if (!IsShowFindMyiPhone())
        return;
    // simplified() trims the ends and the case is ignored, so "  DELETE " passes. The word
    // compared with is the translated one, so the translation must agree with what the page tells
    // the user to type.
    if (ui->lineEdit->text().simplified().compare(tr("delete"), Qt::CaseInsensitive) != 0) {
        KVMessageBox box(tr("Sorry, the input is not correct. Please type \"delete\" again."), tr("Attention"),
                         KVMessageBox::Ok, this);
        box.setIcon(QStringLiteral("/tip_warning.png"));
        box.exec();
        return;
    }
    // High (0) gives 2 passes, Medium (1) gives 1 and Low (2) gives 0. The range check keeps the
    // count from going below 0, as a level of 3 would make it -1; the earlier counts then stay.
    if (m_nLevel >= 0 && m_nLevel <= 2) {
        m_nPasses = 2 - m_nLevel;
        m_nFillTimes = m_nPasses;
    }
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // Needs the pass count set just above, so the two steps cannot change places.
    m_nAboutEraseDataTime = EraseMinutes(device.llFreeSpace, device.llTotalSpace, m_nPasses);
    KVMessageBox box(tr("It will need about %1 minutes to erase data. If you stop when erasing, it may damage your "
                        "device.  Are you sure to continue?")
                         .arg(m_nAboutEraseDataTime),
                     QString(), KVMessageBox::Yes | KVMessageBox::No, this);
    box.setButtonText(tr("Continue"), tr("Cancel"), tr("OK"), tr("Cancel"));
    if (!KVPageQuestion::Ask(this, box, KVMessageBox::Yes))
        return;
    ui->lineEdit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #e8e8e8;border-radius:2px}"));
    // Keys of an earlier run must go, or the erase step would wait for a category that was not
    // posted this time. The map is cleared after the last question, so a No leaves it untouched.
    m_mapEraseItems.clear();

    const int shown = EraseShell::CurrentModelIndex();
    // The run keeps the level it starts with, whatever is set meanwhile.
    DeviceRestartView* restart = nullptr;
    if (shown == kDeletedFilesModel || shown == kPrivateDataModel) {
        // The two singletons have different types; the cast gives the conditional expression their
        // common base type.
        KVEraseScanModel* model = shown == kDeletedFilesModel
                                      ? static_cast<KVEraseScanModel*>(KVEraseDeletedFilesModel::GetInstance())
                                      : KVErasePrivateDataModel::GetInstance();
        restart = model ? model->RestartView() : nullptr;
    } else if (shown == kFragmentModel && KVEraseFragmentDataModel::GetInstance()) {
        restart = KVEraseFragmentDataModel::GetInstance()->m_pRestartView;
    }
    // Set before a request is posted, so the level is in place when the run starts. A missing
    // restart page does not hold up the erase.
    if (restart)
        restart->SetRunLevel(m_nLevel);
    if (shown == kDeletedFilesModel || shown == kPrivateDataModel) {
        EraseShell::SetTabsEnabled(false);
        KVEraseScanModel* model;
        // Each branch posts its requests and fills the map. The requests are built from the ticks
        // and lists of the scan page, so they come before InitWhileLeave is called on it, and
        // before ResetData, which goes by the values in the map.
        if (shown == kDeletedFilesModel) {
            PostDeletedFilesRequests();
            model = KVEraseDeletedFilesModel::GetInstance();
        } else {
            PostPrivateDataRequests();
            model = KVErasePrivateDataModel::GetInstance();
        }
        if (model) {
            model->ScanResultView()->InitWhileLeave();
            // Passes the address of this page's map, not a copy, so the map must not be cleared or
            // changed while the run goes on.
            model->EraseStepView()->ResetData(&m_mapEraseItems);
        }
        emit SignalSwitchPage(4);
        return;
    }
    if (shown == kFragmentModel) {
        EraseShell::SetTabsEnabled(false);
        emit SignalSwitchPage(7);
        return;
    }
    // Reached when the shell shows a model other than 2, 3 or 4. No page switch is asked for, so
    // the user stays here.
    KVMessageBox error(QStringLiteral("Error index when posting task:%1").arg(shown), QStringLiteral("Test"),
                       KVMessageBox::Ok, nullptr);
    error.exec();
}

void EraseSafeConfirm::InitShowEventData()
{
    ui->lineEdit->show();
    EraseShell::SetTabsEnabled(false);
    // The shell's level may have been set elsewhere since the file was read, so the link and
    // m_nLevel are taken from it afresh.
    SettingLevel(EraseShell::Level());
    ui->label_level_link->repaint();
}

void EraseSafeConfirm::InitHideEventData()
{
    // Emptied on leaving, so that the word has to be typed again on the next visit.
    // InitShowEventData undoes the hiding.
    ui->lineEdit->clear();
    ui->lineEdit->hide();
}

// As an empty override it keeps the base class handler from running for this event. What the page
// does on being shown is in InitShowEventData.
void EraseSafeConfirm::showEvent(QShowEvent*)
{
}

void EraseSafeConfirm::hideEvent(QHideEvent*)
{
}

// ---- Per-category erase requests ----

void EraseSafeConfirm::PostDeletedFilesRequests()
{
    // The methods without an argument are tied to the deleted files page inside. A category whose
    // box is not ticked returns early and leaves no key in the map; the two WeChat methods test no
    // box and add their key on every run.
    PostEraseMsgTask(1);
    PostEraseContactTask();
    PostEraseCalendarTask(1);
    PostEraseCallHistoryTask(1);
    PostEraseNoteTask(1);
    PostEraseSafariHistoryTask(1);
    PostEraseBookmarkTask();
    PostErasePhotoVideosTask(1);
    PostEraseVoiceTask();
    PostEraseViberTask(1);
    PostEraseLineTask(1);
    PostEraseKikTask(1);
    PostEraseWhatsAppTask(1);
    PostEraseWechatTask(1);
    PostEraseWechatAttachmentTask(1);
}

void EraseSafeConfirm::PostPrivateDataRequests()
{
    // Here the methods without an argument are tied to mode 0. Contacts, bookmarks and voice memos
    // appear just in the deleted files list; cookies, cache and the message, note, WhatsApp and
    // Kik attachments just in this one.
    PostEraseMsgTask(0);
    PostEraseCalendarTask(0);
    PostEraseCallHistoryTask(0);
    PostEraseSafariCookieTask();
    PostEraseSafariCacheTask();
    PostEraseSafariHistoryTask(0);
    PostErasePhotoVideosTask(0);
    PostEraseNoteTask(0);
    PostEraseMsgAttachTask();
    PostEraseNoteAttachTask();
    PostEraseWhatsAppTask(0);
    PostEraseWhatsAppAttachTask();
    PostEraseWechatTask(0);
    PostEraseWechatAttachmentTask(0);
    PostEraseViberTask(0);
    PostEraseLineTask(0);
    PostEraseKikTask(0);
    PostEraseKikAttachmentTask();
}

template <typename Post>
void EraseSafeConfirm::PostCategory(const char* key, size_t count, Post post)
{
    // The count alone decides. With 3 the request goes out and the key maps to true; with 0
    // nothing is posted and the key maps to false, which the erase step does not wait for.
    const bool posted = count > 0;
    if (posted) {
        // Called before this method returns, so the callers' lambdas can capture their local ids
        // by reference.
        post();
        UtilityTool::WriteToLogFile("Post erase %s - size = %d", key, int(count));
        qCDebug(lcCommon) << "start erase" << key << count;
    }
    m_mapEraseItems.insert(QString::fromLatin1(key), posted);
}

void EraseSafeConfirm::PostEraseMsgTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pMessageCheckBox))
        return;
    // In deleted mode the ids decide just whether the request goes out and what size is logged: 3
    // ticked sessions give a count of 3, yet the request carries an empty list. In private mode
    // those 3 ids are sent.
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLSmsSession);
    PostCategory("Message", ids.size(), [&] {
        // Deleted messages go as a whole category.
        CController::GetInstance()->PostEraseSMSDataTask(EraseType(mode), mode ? std::vector<quint64>() : ids);
    });
}

void EraseSafeConfirm::PostEraseCalendarTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pCalendarCheckBox))
        return;
    // Unlike messages, the calendar sends its ticked ids in both modes.
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLCalendarInfo);
    PostCategory("Calendar&Reminder", ids.size(),
                 [&] { CController::GetInstance()->PostEraseCallendarDataTask(EraseType(mode), ids); });
}

void EraseSafeConfirm::PostEraseCallHistoryTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pCallHistoryCheckBox))
        return;
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLCallLogSession);
    PostCategory("Call History", ids.size(), [&] {
        // An empty list stands for the whole category, as with messages. Safari history and notes
        // follow the same pattern, so a new category has to pick one of the two forms.
        CController::GetInstance()->PostEraseCallLogDataTask(EraseType(mode), mode ? std::vector<quint64>() : ids);
    });
}

void EraseSafeConfirm::PostEraseSafariCookieTask()
{
    if (!BoxTicked(0, &KVScanResultView::m_pSafariCookieCheckBox))
        return;
    // The ticks are read from the shared store, while the box that lets the category through
    // belongs to the private data page.
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLSafariCookie);
    PostCategory("SafariCookie", ids.size(),
                 [&] { CController::GetInstance()->PostEraseSafariCookieDataTask(eEraseTypePrivate, ids); });
}

void EraseSafeConfirm::PostEraseSafariCacheTask()
{
    if (!BoxTicked(0, &KVScanResultView::m_pSafariCacheCheckBox))
        return;
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLSafariCache);
    PostCategory("SafariCache", ids.size(),
                 [&] { CController::GetInstance()->PostEraseSafariCacheDataTask(eEraseTypePrivate, ids); });
}

void EraseSafeConfirm::PostEraseSafariHistoryTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pSafariHistoryCheckBox))
        return;
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLSafariHistory);
    PostCategory("SafariHistory", ids.size(), [&] {
        CController::GetInstance()->PostEraseSafariHistoryDataTask(EraseType(mode),
                                                                   mode ? std::vector<quint64>() : ids);
    });
}

void EraseSafeConfirm::PostErasePhotoVideosTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pPhotoCheckBox))
        return;
    // Ticked ids are sent in both modes, as for the calendar.
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLPhotoInfo);
    PostCategory("Photo&Videos", ids.size(),
                 [&] { CController::GetInstance()->PostErasePhotoAndVideoDataTask(EraseType(mode), ids); });
}

void EraseSafeConfirm::PostEraseNoteTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pNotesCheckBox))
        return;
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLNoteInfo);
    PostCategory("Note", ids.size(), [&] {
        CController::GetInstance()->PostEraseNoteDataTask(EraseType(mode), mode ? std::vector<quint64>() : ids);
    });
}

void EraseSafeConfirm::PostEraseMsgAttachTask()
{
    if (!BoxTicked(0, &KVScanResultView::m_pMsgAttachmentCheckBox))
        return;
    // Attachment ticks are read from the page's own converted list, not from the shared store.
    // BoxTicked has already returned for a missing page, so the empty vector below is a second
    // guard. The note, WhatsApp and Kik attachments work the same way.
    const QList<PHOTO_INFO>* page = PrivatePageList(&KVScanResultView::m_obLSmsAttachPhoto);
    const std::vector<quint64> ids = page ? CheckedIds(*page) : std::vector<quint64>();
    PostCategory("MsgAttach", ids.size(),
                 [&] { CController::GetInstance()->PostEraseSMSAttachmentTask(eEraseTypePrivate, ids); });
}

void EraseSafeConfirm::PostEraseNoteAttachTask()
{
    if (!BoxTicked(0, &KVScanResultView::m_pNoteAttachmentCheckBox))
        return;
    const QList<PHOTO_INFO>* page = PrivatePageList(&KVScanResultView::m_obLNoteAttachPhoto);
    const std::vector<quint64> ids = page ? CheckedIds(*page) : std::vector<quint64>();
    PostCategory("NoteAttach", ids.size(),
                 [&] { CController::GetInstance()->PostEraseNoteAttachmentTask(eEraseTypePrivate, ids); });
}

void EraseSafeConfirm::PostEraseWhatsAppTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pWhatsAppCheckBox))
        return;
    // The ticks come from the shared sessions here, whereas Viber and LINE take them from the
    // page's rows.
    const std::vector<quint64> ids = CheckedIds(CGlobalData::GetInstance()->m_obLWhatsAppSession);
    PostCategory("WhatsApp", ids.size(),
                 [&] { CController::GetInstance()->PostEraseWhatsAppDataTask(EraseType(mode), ids); });
}

void EraseSafeConfirm::PostEraseWhatsAppAttachTask()
{
    if (!BoxTicked(0, &KVScanResultView::m_pWhatsAppAttachmentCheckBox))
        return;
    const QList<PHOTO_INFO>* page = PrivatePageList(&KVScanResultView::m_obLWhatsAppAttachPhoto);
    const std::vector<quint64> ids = page ? CheckedIds(*page) : std::vector<quint64>();
    PostCategory("WhatsAppAttach", ids.size(),
                 [&] { CController::GetInstance()->PostEraseWhatsAppAttachmentDataTask(eEraseTypePrivate, ids); });
}

void EraseSafeConfirm::PostEraseWechatTask(int mode)
{
    // One request covers the accounts together, as a map from account ID to ticked session IDs.
    // Two accounts with 2 and 0 ticked sessions give a map with a single entry.
    QMap<quint64, std::vector<quint64>> accounts;
    // Only the accounts whose rows this scan shows: sessions an earlier or
    // stopped scan left in the store are no choice of the user's.
    KVScanResultView* page = ScanPage(mode);
    const QList<WeChatAccount>& shared = CGlobalData::GetInstance()->m_obLWeChatAccount;
    // The page is tested in the loop condition: without one no account is looked at, the map stays
    // empty and the category is recorded as not posted.
    for (int i = 0; page && i < shared.size(); ++i) {
        const WeChatAccount& account = shared.at(i);
        if (!page->WeChatAccountShown(i))
            continue;
        std::vector<quint64> ids;
        for (const WeChatSession* session : account.vSession) {
            if (session && session->bIsChecked)
                ids.push_back(session->nID);
        }
        // Accounts without a ticked session are left out, so an empty map means that nothing was
        // picked.
        if (!ids.empty())
            accounts.insert(account.nAccountID, ids);
    }
    if (!accounts.isEmpty())
        CController::GetInstance()->PostEraseWeChatDataTask(EraseType(mode), accounts);
    m_mapEraseItems.insert(QStringLiteral("WeChat"), !accounts.isEmpty());
}

void EraseSafeConfirm::PostEraseWechatAttachmentTask(int mode)
{
    QMap<quint64, std::vector<quint64>> accounts;
    // The Erase Private Data page's lists, in step with the shared accounts.
    const QList<WeChatAccountAttachment>* page = PrivatePageList(&KVScanResultView::m_obLWechatAttachPhoto);
    const QList<WeChatAttachmentAccount>& shared = CGlobalData::GetInstance()->m_obLWeChatAttachment;
    // Entry i of both lists stands for the same account: the photos and their ticks come from the
    // page, the account ID from the shared list. The loop ends with the shorter list, so neither
    // is read past its end.
    for (int i = 0; page && i < page->size() && i < shared.size(); ++i) {
        const std::vector<quint64> ids = CheckedIds(page->at(i).obLPhotoInfo);
        if (!ids.empty()) {
            qCDebug(lcCommon) << "WeChat attachments of account" << shared.at(i).nAccountID;
            accounts.insert(shared.at(i).nAccountID, ids);
        }
    }
    if (!accounts.isEmpty())
        CController::GetInstance()->PostEraseWeChatAttachmentDataTask(EraseType(mode), accounts);
    m_mapEraseItems.insert(QStringLiteral("WeChatAttachment"), !accounts.isEmpty());
}

void EraseSafeConfirm::PostEraseViberTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pViberCheckBox))
        return;
    // The size of the shared session list limits how many rows of the page are looked at; see
    // CheckedChats.
    const std::vector<quint64> ids =
        CheckedChats(PageChats(mode, &KVScanResultView::m_obLViberOtherApp), CGlobalData::GetInstance()->m_obLViberSession.size());
    PostCategory("Viber", ids.size(), [&] { CController::GetInstance()->PostEraseViberDataTask(EraseType(mode), ids); });
}

void EraseSafeConfirm::PostEraseLineTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pLineCheckBox))
        return;
    const std::vector<quint64> ids =
        CheckedChats(PageChats(mode, &KVScanResultView::m_obLLineOtherApp), CGlobalData::GetInstance()->m_obLLineSession.size());
    for (quint64 id : ids)
        qCDebug(lcCommon) << "LineErase:push_back to obVSessionID: msg->nID =====" << id;
    PostCategory("LINE", ids.size(), [&] { CController::GetInstance()->PostEraseLineDataTask(EraseType(mode), ids); });
}

void EraseSafeConfirm::PostEraseKikTask(int mode)
{
    if (!BoxTicked(mode, &KVScanResultView::m_pKikCheckBox))
        return;
    const QList<KIK_SMS>& shared = CGlobalData::GetInstance()->m_obLKikSession;
    // Deleted mode takes the ticks from the shared sessions, private mode from the page's rows.
    // The request has the same form in both.
    const std::vector<quint64> ids = mode ? CheckedIds(shared) : CheckedChats(PageChats(mode, &KVScanResultView::m_obLKikOtherApp), shared.size());
    PostCategory("Kik", ids.size(), [&] { CController::GetInstance()->PostEraseKikDataTask(EraseType(mode), ids); });
}

void EraseSafeConfirm::PostEraseKikAttachmentTask()
{
    if (!BoxTicked(0, &KVScanResultView::m_pKikAttachmentCheckBox))
        return;
    const QList<PHOTO_INFO>* page = PrivatePageList(&KVScanResultView::m_obLKikAttachPhoto);
    const std::vector<quint64> ids = page ? CheckedIds(*page) : std::vector<quint64>();
    PostCategory("KikAttachment", ids.size(),
                 [&] { CController::GetInstance()->PostEraseKikAttachmentDataTask(eEraseTypePrivate, ids); });
}

void EraseSafeConfirm::PostEraseContactTask()
{
    if (!BoxTicked(1, &KVScanResultView::m_pContactCheckBox))
        return;
    // Contacts have no choice by record: the size of the whole list is the count and the request
    // carries no ids, so the ticked box is the user's one choice.
    const int count = CGlobalData::GetInstance()->m_obAddressBook.m_obLContactInfo.size();
    if (count == 0)
        UtilityTool::WriteToLogFile("size = %d", count);
    // Also called with a count of 0, so that the map gets the key with false.
    PostCategory("Contact", size_t(count), [] { CController::GetInstance()->PostEraseContactDataTask(); });
}

void EraseSafeConfirm::PostEraseBookmarkTask()
{
    if (!BoxTicked(1, &KVScanResultView::m_pBookmarkCheckBox))
        return;
    // Counted as a whole list, like the contacts; ticks on single records play no part.
    const int count = CGlobalData::GetInstance()->m_obLBookmark.size();
    PostCategory("Bookmark", size_t(count), [] { CController::GetInstance()->PostEraseBookMarkDataTask(); });
}

void EraseSafeConfirm::PostEraseVoiceTask()
{
    if (!BoxTicked(1, &KVScanResultView::m_pVoiceMemoCheckBox))
        return;
    // Follows the contacts too: a ticked box with an empty list posts nothing and records false.
    const int count = CGlobalData::GetInstance()->m_obLVoiceMemo.size();
    PostCategory("Voice", size_t(count), [] { CController::GetInstance()->PostEraseVoiceMemosDataTask(); });
}
