/*
 * Shows the start page of an erase feature and decides whether its button may lead on. A click
 * runs slotNext, which goes through the activation, Find My iPhone and encrypted-backup checks in
 * turn; a failed check ends the click. When they pass, SignalSwitchPage names the next page, and
 * two of the features also post a backup task. The device's name, space and activation state come
 * from CGlobalData, while CController is asked for the other states during the click.
 */
#include "EraseTabPage.h"
#include "LogCategories.h"

#include "CController.h"
#include "CDecodingCheckDig.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "DeviceInfoWidget.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "EraseTipDialog.h"
#include "EraseWebLinks.h"
#include "KVMessageBox.h"
#include "ui_EraseTabPage.h"

#include <QDebug>

namespace {
// Compared with the index given to the constructor, which slotNext also compares with the main
// window's current index, so all three must use the same numbering.
enum { kEraseAllData = 1, kEraseDeletedFiles = 2, kErasePrivateData = 3, kEraseFragments = 4 };
}

EraseTabPage::EraseTabPage(QWidget* parent, int index)
    : CCustomWidget(parent)
    , m_nModelIndex(index)
    , ui(new Ui::EraseTabPage)
{
    ui->setupUi(this);
    connect(ui->pushButton_scan, &KVCustomNOButton::clicked, this, &EraseTabPage::slotNext);
    ui->pushButton_scan->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(20)));
    ui->label_title->setFont(gSkin.GetFontStyle(CSkin::FontStyle(26)));
    ui->label_content->setFont(gSkin.GetFontStyle(CSkin::FontStyle(14)));
    InitDeviceInfo();
}

EraseTabPage::~EraseTabPage()
{
    delete ui;
}

void EraseTabPage::initView(const QString& buttonText, const QString& title, const QString& content)
{
    ui->pushButton_scan->setText(buttonText);
    ui->label_title->setText(title);
    ui->label_content->setText(content);

    ui->labelNoteText->setOpenExternalLinks(true);
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->labelNoteText->setWordWrap(true);
    ui->labelNoteText->setAlignment(Qt::AlignTop);
    ui->labelNoteText->setText(
        tr("Note: To permanently erase iPhone data, please < a href = \"%1\"><span style=\" text-decoration: underline; color:#2990ff;\">disable Find My iPhone</span></a> first.")
            .arg(EraseWebLinks::IphoneIssuesPage()));
    EraseButtonLook::ShowImage(ui->labelNotePng, QStringLiteral("tip_mini.png"));
    EraseButtonLook::Dress(ui->pushButton_scan, QStringLiteral("big_button160_normal.png"),
                           QStringLiteral("big_button160_hover.png"), QStringLiteral("big_button160_pressing.png"),
                           QColor(255, 255, 255, 255), 160, 50);
}

void EraseTabPage::InitDeviceInfo()
{
    const DEVICE_DETAIL_INFO& info = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // The sizes are raised to at least 0 before the unsigned conversion: a free space of -1 would
    // otherwise become 18446744073709551615 bytes.
    SetDeviceInfo(info.strDeviceName + QStringLiteral(" (") + info.strDeviceModel + QStringLiteral(")"),
                  qulonglong(qMax<qint64>(0, info.llFreeSpace)), qulonglong(qMax<qint64>(0, info.llTotalSpace)));
}

void EraseTabPage::SetDeviceInfo(QString name, qulonglong freeBytes, qulonglong totalBytes)
{
    DeviceInfoWidget::DeviceInfo info;
    info.strDeviceName = name;
    info.llFreeSpace = freeBytes;
    info.llTotalSpace = totalBytes;
    ui->widget->SetInfo(info);
}

void EraseTabPage::InitShowEventData()
{
    InitDeviceInfo();
}

void EraseTabPage::InitHideEventData()
{
}

void EraseTabPage::showEvent(QShowEvent* event)
{
    CCustomWidget::showEvent(event);
}

void EraseTabPage::hideEvent(QHideEvent* event)
{
    CCustomWidget::hideEvent(event);
}

bool EraseTabPage::IsUnactivated() const
{
    return CGlobalData::GetInstance()->m_obDeviceDetailInfo.strActivationState == QLatin1String("Unactivated");
}

// The result says whether the erase may go on: true when the controller reports the feature off,
// false once the tip has been closed.
bool EraseTabPage::IsShowFindMyiPhone()
{
    if (!CController::GetInstance()->TestDevFindMyiPhoneState())
        return true;
    EraseTipDialog tip(eFindMyiPhoneTip, this);
    tip.exec();
    return false;
}

bool EraseTabPage::UnlockEncryptedBackup()
{
    CDecodingCheckDig dialog(this);
    for (;;) {
        // The state is asked anew on each round, so a device without backup encryption passes
        // before the password dialog opens.
        const bool encrypted = CController::GetInstance()->TestDevBackupEncryptionState();
        qCDebug(lcEraseAll) << "before password msgbox: GetInstance().TestDevBackupEncryptionState()===>ret==="
                 << (encrypted ? "true" : "false");
        if (!encrypted)
            return true;
        if (dialog.exec() == 0)
            return false;
        // The controller's fresh answer, not the dialog's result, decides whether the password
        // worked. While encryption is still reported, the warning appears and the loop starts
        // over.
        if (!CController::GetInstance()->TestDevBackupEncryptionState())
            return true;
        KVMessageBox box(tr("Password is not correct!"), QString(), KVMessageBox::Ok, this);
        box.setIcon(QStringLiteral("tip_warning.png"));
        box.exec();
    }
}

void EraseTabPage::slotNext()
{
    qCDebug(lcEraseAll) << "Click jion";
    if (IsUnactivated()) {
        KVMessageBox box(tr("Please set up and activate your device first before you use any other function."),
                         QStringLiteral("note"), KVMessageBox::Ok, window());
        box.exec();
        return;
    }
    // The other three features skip this check.
    if (m_nModelIndex == kEraseAllData && !IsShowFindMyiPhone())
        return;
    if (!UnlockEncryptedBackup())
        return;
    // The dialogs above run their own event loops, so the main window may have moved to another
    // feature meanwhile, and going on would start work for a page no longer current. Without a
    // main window the index is -1, so a page of one of the four features stops here.
    if (EraseShell::CurrentModelIndex() != m_nModelIndex)
        return;
    // The device details can change during those dialogs as well, hence the second activation
    // test.
    if (IsUnactivated()) {
        KVMessageBox box(tr("your device has not been activated,please set your device!"), QString(),
                         KVMessageBox::Ok, this);
        box.exec();
        return;
    }
    switch (m_nModelIndex) {
    case kEraseAllData:
    case kEraseFragments:
        emit SignalSwitchPage(1);
        break;
    // These two go straight to page 2 and start a backup. The tabs are disabled before the task is
    // posted; this class does not enable them again.
    case kEraseDeletedFiles:
    case kErasePrivateData:
        emit SignalSwitchPage(2);
        EraseShell::SetTabsEnabled(false);
        CController::GetInstance()->PostBackupDevDataTask();
        break;
    default:
        break;
    }
}
