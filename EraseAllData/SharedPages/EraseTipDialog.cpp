/*
 * Builds one dialog with two faces from a single form. The constructor applies the look both
 * share, then the type picks which labels and buttons stay visible and what they say: the Find My
 * iPhone tip keeps its links and the try-again button, the unlock tip keeps a notice and the
 * continue button. Clicked links go through slots to EraseWebLinks::Open, and both buttons end the
 * dialog the same way.
 */
#include "EraseTipDialog.h"

#include "CSkin.h"
#include "EraseButtonLook.h"
#include "EraseWebLinks.h"
#include "ui_EraseTipDialog.h"

#include <QCloseEvent>

namespace {
// The text is escaped, so the quotes in "Find My iPhone" become &quot; and cannot disturb the
// markup; the address goes in as given. Passing both to one arg call fills the placeholders in a
// single pass, so a percent sequence inside the address is not taken for %2.
QString linkText(const QString& address, const QString& text)
{
    return QStringLiteral("<p><a href=\"%1\"><span style=\"text-decoration: underline; color:#5695e8;\">%2</span></a></p>")
        .arg(address, text.toHtmlEscaped());
}
} // namespace

EraseTipDialog::EraseTipDialog(DialogType type, QWidget* parent)
    : KVStyleDialog(parent)
    , ui(new Ui::EraseTipDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // With the frame removed, the area around the form has to be see-through for the shadow drawn
    // in paintEvent to blend with what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_title->setEnabledMouseDrag(this, QPoint(5, 5), true);

    connect(ui->label_link_findmyiphone, &QLabel::linkActivated, this, &EraseTipDialog::slotTurnOffFindMyiPhone);
    connect(ui->pushButton_continue, &KVCustomNOButton::clicked, this, &EraseTipDialog::slotContinue);
    connect(ui->label_link_encrypt, &QLabel::linkActivated, this, &EraseTipDialog::slotPopupFindMyiPhone);
    connect(ui->label_link_howtoclose, &QLabel::linkActivated, this, &EraseTipDialog::slotHowToTurnoffFindMyiPhone);
    connect(ui->pushButton_tryAgain, &KVCustomNOButton::clicked, this, &EraseTipDialog::slotTryAgain);

    InitCommonLook();
    // A type other than eUnlockDeviceTip gets the Find My iPhone look.
    if (type == eUnlockDeviceTip)
        InitUnlockLook();
    else
        InitFindMyiPhoneLook();
}

EraseTipDialog::~EraseTipDialog()
{
    delete ui;
}

void EraseTipDialog::InitCommonLook()
{
    for (KVCustomNOButton* button : {ui->pushButton_continue, ui->pushButton_tryAgain}) {
        button->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
        EraseButtonLook::DressCommon(button, 90, 30);
        button->SetCustomButtonTextAlignmentStyle(132);
        button->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    }
    for (QLabel* label : {ui->label_text, ui->label_link_findmyiphone, ui->label_link_encrypt, ui->label_link_howtoclose})
        label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    for (QLabel* label : {ui->label_link_findmyiphone, ui->label_link_encrypt, ui->label_link_howtoclose}) {
        label->setTextFormat(Qt::RichText);
        // QLabel emits linkActivated only while it does not open links itself; with true here the
        // three link slots would no longer run.
        label->setOpenExternalLinks(false);
    }
}

void EraseTipDialog::InitFindMyiPhoneLook()
{
    ui->widget_title->setText(tr("Information"));
    ui->label->hide();
    ui->label_text->setText(tr("Please disable \"Find My iPhone\" on your device before you continue."));
    ui->label_link_findmyiphone->setText(
        linkText(EraseWebLinks::IphoneIssuesPage(), tr("How do I turn off \"Find My iPhone\"?")));
    ui->label_link_encrypt->setText(linkText(
        EraseWebLinks::SupportPage(), tr("This popup still appears even when \"Find My iPhone\" has been disabled?")));
    // Four pieces make one sentence with the link in its middle, which linkText cannot produce
    // because it wraps the whole text in the link. The spaces at the ends of the first and last
    // pieces separate them from the link, so translations need them too.
    ui->label_link_howtoclose->setText(
        QStringLiteral("<p>%1<a href=\"%2\"><span style=\"text-decoration: underline; color:#5695e8;\">%3</span></a>%4</p>")
            .arg(tr("If you can't turn off \"Find My iPhone\", plesae try ").toHtmlEscaped(),
                 EraseWebLinks::UnlockProductPage(), tr("Kelvaro Brennit").toHtmlEscaped(),
                 tr(" to remove it.").toHtmlEscaped()));
    ui->label_link_howtoclose->setWordWrap(true);
    ui->label_image->setFixedSize(158, 159);
    EraseButtonLook::ShowImage(ui->label_image, QStringLiteral("all_find_iphone.png"));
    // Leaves pushButton_tryAgain as the visible one of the two buttons.
    ui->pushButton_continue->hide();
}

void EraseTipDialog::InitUnlockLook()
{
    ui->widget_title->setText(tr("Information"));
    ui->label->setText(tr("Notice"));
    ui->label_text->setFixedHeight(55);
    ui->label_text->setText(
        tr("You must enter your password to unlock your device before continuing with Kelvaro Tidra Pro."));
    // The link labels get no text in this look, so they are hidden, along with the button of the
    // other look.
    ui->label_link_findmyiphone->hide();
    ui->label_link_encrypt->hide();
    ui->label_link_howtoclose->hide();
    ui->pushButton_tryAgain->hide();
    ui->pushButton_continue->show();
    ui->label_image->setFixedSize(158, 159);
    EraseButtonLook::ShowImage(ui->label_image, QStringLiteral("all_screen_unlocked.png"));
    ui->horizontalLayout_buttons->setSpacing(20);
    ui->verticalLayout_text->setSpacing(20);
    ui->verticalLayout_text->setContentsMargins(10, 10, 10, 5);
    ui->horizontalLayout_content->setContentsMargins(20, 5, 10, 5);
    ui->horizontalLayout_content->setSpacing(20);
}

// The shadow is painted first, so that whatever the base class draws lies on top of it.
void EraseTipDialog::paintEvent(QPaintEvent* event)
{
    m_shadow.Paint(this);
    KVStyleDialog::paintEvent(event);
}

void EraseTipDialog::closeEvent(QCloseEvent* event)
{
    KVStyleDialog::closeEvent(event);
}

// The address carried by the signal is ignored in the three link slots; each asks EraseWebLinks
// again for the same page that its label was given.
void EraseTipDialog::slotTurnOffFindMyiPhone(QString)
{
    EraseWebLinks::Open(EraseWebLinks::IphoneIssuesPage());
}

void EraseTipDialog::slotPopupFindMyiPhone(QString)
{
    EraseWebLinks::Open(EraseWebLinks::SupportPage());
}

// Opens the page of the removal product, not instructions for switching the feature off.
void EraseTipDialog::slotHowToTurnoffFindMyiPhone(QString)
{
    EraseWebLinks::Open(EraseWebLinks::UnlockProductPage());
}

// Ends the dialog as rejected, exactly as slotContinue does, so a caller cannot tell the buttons
// apart by the result of exec. IsShowFindMyiPhone ignores that result, and a new attempt needs
// another click on the start button.
void EraseTipDialog::slotTryAgain()
{
    reject();
    close();
}

void EraseTipDialog::slotContinue()
{
    reject();
    close();
}
