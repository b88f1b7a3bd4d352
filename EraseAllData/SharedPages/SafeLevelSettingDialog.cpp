/*
 * Lets the user pick one of three security levels with radio buttons. InitView styles the form and
 * checks the button that matches the Level file, so the dialog opens with the stored choice and
 * not with the running program's. OK runs slotSettinLevel, which writes the file, updates the
 * level through EraseShell, emits onSettingLevel and closes; a failed write adds a warning but
 * does not undo the change.
 */
#include "SafeLevelSettingDialog.h"
#include "LogCategories.h"

#include "CSkin.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "KVMessageBox.h"
#include "LevelFile.h"
#include "ui_SafeLevelSettingDialog.h"

#include <QButtonGroup>
#include <QDebug>

SafeLevelSettingDialog::SafeLevelSettingDialog(QWidget* parent)
    : KVStyleDialog(parent)
    , ui(new Ui::SafeLevelSettingDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_title->setEnabledMouseDrag(this, QPoint(5, 5), true);
    ui->widget_title->setText(tr("Set security level"));

    m_pGroup = new QButtonGroup(this);
    // The SafeLevel values serve as button ids, so checkedId later returns the level itself, ready
    // for the file: radioButton_2 gives 2, which is written as "2".
    m_pGroup->addButton(ui->radioButton_0, eSafeLevelHigh);
    m_pGroup->addButton(ui->radioButton_1, eSafeLevelMedium);
    m_pGroup->addButton(ui->radioButton_2, eSafeLevelLow);

    connect(ui->pushButton_ok, &KVCustomNOButton::clicked, this, &SafeLevelSettingDialog::slotSettinLevel);
    // Closes without touching the file or the running level, since the choice is read nowhere but
    // in slotSettinLevel.
    connect(ui->pushButton_cancel, &KVCustomNOButton::clicked, this, &SafeLevelSettingDialog::close);
    InitView();
}

SafeLevelSettingDialog::~SafeLevelSettingDialog()
{
    delete ui;
}

void SafeLevelSettingDialog::InitView()
{
    m_pGroup->setExclusive(true);
    const QString images = gSkin.GetImagePath();
    // Each arg call belongs to the literal directly before it, so each piece fills its own %1 with
    // its own picture. The hover rules follow the plain ones for the same state and replace their
    // image while the mouse is over the indicator.
    const QString sheet = QStringLiteral("QRadioButton {spacing: 5px;font-size: 14px;  color: rgb(97, 108, 114);}")
                          + QStringLiteral("QRadioButton::indicator:unchecked { image: url(%1);}").arg(images + QStringLiteral("radio_normal.png"))
                          + QStringLiteral("QRadioButton::indicator:unchecked:hover {image: url(%1);}").arg(images + QStringLiteral("radio_hover.png"))
                          + QStringLiteral("QRadioButton::indicator:checked {image: url(%1);}").arg(images + QStringLiteral("radio_selected.png"))
                          + QStringLiteral("QRadioButton::indicator:checked:hover {image: url(%1);}").arg(images + QStringLiteral("radio_pressing.png"))
                          + QStringLiteral("QRadioButton::indicator{width: 12px; height: 12px;}");
    for (QRadioButton* radio : {ui->radioButton_0, ui->radioButton_1, ui->radioButton_2}) {
        radio->setStyleSheet(sheet);
        radio->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    }
    for (QLabel* label : {ui->label_2, ui->label_3, ui->label_4})
        label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_ok->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_cancel->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    EraseButtonLook::DressCommon(ui->pushButton_ok, 90, 30);
    EraseButtonLook::Dress(ui->pushButton_cancel, QStringLiteral("common2_button_normal.png"),
                           QStringLiteral("common_button_hover.png"), QStringLiteral("common_button_pressing.png"),
                           QColor(41, 144, 255), 90, 30);

    qCDebug(lcEraseAll) << LevelFile::Path();
    switch (LevelFile::DialogLevel()) {
    case eSafeLevelHigh:
        ui->radioButton_0->setChecked(true);
        break;
    case eSafeLevelLow:
        ui->radioButton_2->setChecked(true);
        break;
    // Covers Medium and also a missing or unreadable file, for which DialogLevel returns 1.
    default:
        ui->radioButton_1->setChecked(true);
        break;
    }
}

void SafeLevelSettingDialog::slotSettinLevel()
{
    // checkedId returns -1 when no button is checked; the range test then skips the saving and the
    // dialog just closes.
    const int level = m_pGroup->checkedId();
    if (level >= eSafeLevelHigh && level <= eSafeLevelLow) {
        // The result is kept for later, because the running level and the signal must not depend
        // on the file. The level is set before the signal goes out, so a receiver that asks
        // EraseShell::Level already gets the new value, and the warning comes last because its
        // exec waits for the user.
        const bool saved = LevelFile::Write(level);
        EraseShell::SetLevel(level);
        emit onSettingLevel(level);
        if (!saved) {
            // The choice still holds for this run of the program.
            KVMessageBox box(tr("The security level could not be saved. It applies until you close the program."),
                             tr("Warning"), KVMessageBox::Ok, this);
            box.setIcon(QStringLiteral("tip_warning.png"));
            box.exec();
        }
    }
    close();
}

// Same order as in EraseTipDialog: the shadow goes underneath, the base class's painting on top.
void SafeLevelSettingDialog::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    KVStyleDialog::paintEvent(event);
}
