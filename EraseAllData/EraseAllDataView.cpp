/*
 * Guards the erase behind a typed word and a confirmation, then locks the tabs, posts the backup
 * task and asks the owner for page 2. settingLevel sets the link text and both strength values
 * together, so they agree whether the level comes from LevelFile, EraseShell or the settings
 * dialog. showEvent does nothing; the owner has to call InitShowEventData and InitHideEventData
 * for the input field and level to be refreshed.
 */
#include "EraseAllDataView.h"

#include "CController.h"
#include "CSkin.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "KVMessageBox.h"
#include "KVPageQuestion.h"
#include "LevelFile.h"
#include "SafeLevelSettingDialog.h"
#include "ui_EraseAllDataView.h"

EraseAllDataView::EraseAllDataView(QWidget* parent)
    : CCustomWidget(parent)
    , m_nSafeLevel(1)
    , m_nFillTimes(1)
    , ui(new Ui::EraseAllDataView)
{
    ui->setupUi(this);
    connect(ui->label_level_link, &QLabel::linkActivated, this, &EraseAllDataView::slotSettingEraseLevel);
    connect(ui->pushButton_home, &KVCustomNOButton::clicked, this, &EraseAllDataView::slotBackHome);
    connect(ui->pushButton_erase, &KVCustomNOButton::clicked, this, &EraseAllDataView::slotErase);

    ui->label_title->setFont(gSkin.GetFontStyle(CSkin::FontStyle(29)));
    for (QLabel* note : {ui->label_text1, ui->label_text2, ui->label_text3})
        note->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->label_level->setFont(gSkin.GetFontStyle(CSkin::FontStyle(13)));
    ui->label_level_link->setFont(gSkin.GetFontStyle(CSkin::FontStyle(11)));
    ui->label_level_link->setTextFormat(Qt::RichText);
    // With external opening on, QLabel would try to open the target itself and not emit
    // linkActivated. The target "level" only makes the text clickable; the slot takes no argument
    // and ignores it.
    ui->label_level_link->setOpenExternalLinks(false);
    // Naming the QWidget* list type lets the labels and the line edit share one loop; a bare list
    // needs elements of a single type.
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->label, ui->label_delete, ui->label_3, ui->lineEdit})
        widget->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->pushButton_home->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->pushButton_erase->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
}

EraseAllDataView::~EraseAllDataView()
{
    delete ui;
}

void EraseAllDataView::initView()
{
    const int number = LevelFile::ConfirmationNumber();
    EraseButtonLook::ShowImage(ui->label_image, QStringLiteral("/erase_all_data_safe_confirm_icon.png"));
    EraseButtonLook::Dress(ui->pushButton_erase, QStringLiteral("button110_2_normal.png"),
                           QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                           QColor(255, 255, 255), 109, 29);
    EraseButtonLook::DressBack(ui->pushButton_home, 109, 29);
    ui->lineEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{border:1px solid #c6c6c6;border-radius:2px; selection-background-color: #cae2fc;}"));
    ui->lineEdit->clear();
    // This level holds until InitShowEventData replaces it with the one from EraseShell.
    settingLevel(number);
}

// The two scales run in opposite directions: level 0 (High) gives strength 2 and 2 passes, level 2
// (Low) gives 0 and 0. Level 1 and any unknown number fall to the last branch and give 1 and 1, so
// a bad stored value ends as Medium.
void EraseAllDataView::settingLevel(int level)
{
    if (level == eSafeLevelHigh) {
        m_nSafeLevel = 2;
        m_nFillTimes = 2;
        ui->label_level_link->setText(tr("<p><a href=\"level\"><span style=\"text-decoration: underline; color:#2990ff;\">High</span></a></p>"));
    } else if (level == eSafeLevelLow) {
        m_nSafeLevel = 0;
        m_nFillTimes = 0;
        ui->label_level_link->setText(tr("<p><a href=\"level\"><span style=\"text-decoration: underline; color:#2990ff;\">Low</span></a></p>"));
    } else {
        m_nSafeLevel = 1;
        m_nFillTimes = 1;
        ui->label_level_link->setText(tr("<p><a href=\"level\"><span style=\"text-decoration: underline; color:#2990ff;\">Medium</span></a></p>"));
    }
}

void EraseAllDataView::slotSettingLevel(int level)
{
    settingLevel(level);
    ui->label_level_link->repaint();
}

void EraseAllDataView::slotSettingEraseLevel()
{
    SafeLevelSettingDialog dialog(this);
    connect(&dialog, &SafeLevelSettingDialog::onSettingLevel, this, &EraseAllDataView::slotSettingLevel);
    // The chosen level arrives through the signal while the dialog is open, so the result of exec
    // is not needed.
    dialog.exec();
}

void EraseAllDataView::slotBackHome()
{
    emit onBackHome(0);
}

void EraseAllDataView::showEvent(QShowEvent*)
{
}

void EraseAllDataView::InitShowEventData()
{
    // InitHideEventData hid the field, and a hidden widget does not get the focus right away, so
    // it is shown first.
    ui->lineEdit->show();
    ui->lineEdit->setFocus();
    settingLevel(EraseShell::Level());
    ui->label_level_link->repaint();
}

void EraseAllDataView::InitHideEventData()
{
    // A word left in the field would let the next visit skip the typing step.
    ui->lineEdit->clear();
    ui->lineEdit->hide();
}

void EraseAllDataView::slotErase()
{
    // Outer spaces and case do not matter: "  Delete " passes, while "de lete" fails. The word
    // compared is the translated one, so the user types it in the language of the interface.
    const QString typed = ui->lineEdit->text().simplified();
    if (typed.compare(tr("delete"), Qt::CaseInsensitive) != 0) {
        KVMessageBox box(tr("Sorry, the input is not correct. Please type \"delete\" again."), tr("Attention"),
                         KVMessageBox::Ok, this);
        box.setIcon(QStringLiteral("/tip_warning.png"));
        if (box.exec() == KVMessageBox::Ok)
            ui->lineEdit->clear();
        return;
    }
    KVMessageBox box(tr("This will completely erase all data of your device. Are you sure you want to continue?"),
                     QString(), KVMessageBox::Yes | KVMessageBox::No, this);
    box.setButtonText(tr("Continue"), tr("Cancel"), tr("OK"), tr("Cancel"));
    // Declining keeps the typed word, so Erase can be pressed again without retyping while the
    // page stays open.
    if (!KVPageQuestion::Ask(this, box, KVMessageBox::Yes))
        return;
    // Locked before the task is posted, so the user cannot switch tabs with the backup already
    // queued. This class does not unlock them again.
    EraseShell::SetTabsEnabled(false);
    CController::GetInstance()->PostBackupDevDataTask();
    emit onErase(2);
    ui->lineEdit->clear();
}
