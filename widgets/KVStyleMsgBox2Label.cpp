/*
 * Builds a frameless notice from its form, dresses it with the skin's fonts and images, and shows
 * it modally. The caller sets the texts, then calls exec(). Links in the body and in the footer
 * both end in SlotLink, which passes them to the desktop, and the OK button closes the window.
 */
#include "KVStyleMsgBox2Label.h"

#include "CSkin.h"
#include "KVBoxPlacement.h"
#include "ModalGate.h"
#include "ui_KVStyleMsgBox2Label.h"

#include <QDesktopServices>
#include <QShowEvent>
#include <QUrl>

KVStyleMsgBox2Label::KVStyleMsgBox2Label(QWidget* parent)
    : QDialog(parent)
    , m_pUi(new Ui::KVStyleMsgBox2Label)
{
    // Creates the child widgets, so it has to precede the lines that use m_pUi's members.
    m_pUi->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_pUi->widget_title->setEnabledMouseDrag(this, QPoint(5, 5), true);
    m_strImagePath = gSkin.GetImagePath();

    m_pUi->labelTop->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    m_pUi->labelTop->setWordWrap(true);
    // A label that opens links itself does not emit linkActivated, and SlotLink would then not run
    // for the body.
    m_pUi->labelTop->setOpenExternalLinks(false);
    m_pUi->labelFoot->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    m_pUi->label_image->setPixmap(QPixmap(m_strImagePath + QStringLiteral("tip_mark.png")));
    m_pUi->pushButton_OK->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    m_pUi->pushButton_OK->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    m_pUi->pushButton_OK->setImages(m_strImagePath + QStringLiteral("common_button_normal.png"),
                                    m_strImagePath + QStringLiteral("common_button_hover.png"),
                                    m_strImagePath + QStringLiteral("common_button_pressing.png"),
                                    m_strImagePath + QStringLiteral("common_button_pressing.png"));
    m_pUi->labelFoot->hide();

    connect(m_pUi->labelTop, &KVStyleLink::linkActivated, this, &KVStyleMsgBox2Label::SlotLink);
    connect(m_pUi->labelFoot, &KVStyleLink::linkActivated, this, &KVStyleMsgBox2Label::SlotLink);
    // close() makes a visible QDialog reject itself, so QDialog::exec() returns Rejected for OK
    // too; callers cannot read a confirmation from it.
    connect(m_pUi->pushButton_OK, &KVStyleButton::clicked, this, &KVStyleMsgBox2Label::close);
}

KVStyleMsgBox2Label::~KVStyleMsgBox2Label()
{
    // Frees the form's struct of pointers; the widgets it points to are children of the dialog and
    // go with it.
    delete m_pUi;
}

void KVStyleMsgBox2Label::SetTitle(QString& title)
{
    m_pUi->widget_title->setText(title);
}

void KVStyleMsgBox2Label::SetLabelTitle(QString& text)
{
    m_pUi->labelTop->setText(text);
}

void KVStyleMsgBox2Label::SetLabelFootText(QString& text)
{
    m_pUi->labelFoot->setText(text);
    // Nothing hides the footer again, so an empty text also leaves it shown.
    m_pUi->labelFoot->show();
}

void KVStyleMsgBox2Label::SlotLink(QString Url)
{
    // The scheme decides which program opens the link: a web address goes to the browser, a mailto
    // link to the mail program.
    QDesktopServices::openUrl(QUrl(Url));
}

int KVStyleMsgBox2Label::exec()
{
    return ModalGate::isScripted() ? ModalGate::exec(this) : QDialog::exec();
}

void KVStyleMsgBox2Label::paintEvent(QPaintEvent* event)
{
    // The window background is translucent, so the white body has to be painted here, beneath the
    // child widgets.
    m_shadow.Paint(this);
    QDialog::paintEvent(event);
}

void KVStyleMsgBox2Label::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        KVBoxPlacement::CentreOnWindow(this);
}
