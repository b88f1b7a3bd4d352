/*
 * Collects the backup password in a frameless dialog, hands it to the controller and closes as
 * accepted. The button and the Return or Enter key lead to the same slot, which warns about empty
 * input and keeps the dialog open. No result of the decryption is read here.
 */
#include "CDecodingCheckDig.h"

#include "CController.h"
#include "KVMessageBox.h"
#include "ui_CDecodingCheckDig.h"

#include <QKeyEvent>

CDecodingCheckDig::CDecodingCheckDig(QWidget* parent)
    : KVStyleDialog(parent)
    , ui(new Ui::CDecodingCheckDig)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_title->setEnabledMouseDrag(this, QPoint(5, 5), true);
    ui->lineEdit->setFocusPolicy(Qt::StrongFocus);
    ui->widget_title->setText(tr("Information"));
    ui->widget_title->ClearLogo();
    ui->pushButton->setShortcut(QKeySequence(tr("Return")));
    const QString image = QStringLiteral("Decode_hover.png");
    ui->pushButton->SetCustomButtonBkFileName(image, image, image, image, QString());
    connect(ui->pushButton, &KVCustomNOButton::clicked, this, &CDecodingCheckDig::SlotButtonClicked);
}

CDecodingCheckDig::~CDecodingCheckDig()
{
    delete ui;
}

void CDecodingCheckDig::SlotButtonClicked(bool)
{
    const QString password = ui->lineEdit->text();
    // The text is not trimmed, so a password made of spaces is passed on as typed.
    if (password.isEmpty()) {
        KVMessageBox box(tr("Password can not be empty!"), tr("warning"), KVMessageBox::Ok, this);
        box.setIcon(QStringLiteral("tip_warning.png"));
        box.exec();
        return;
    }
    CController::GetInstance()->DecryptDevBackup(password);
    // Must come before close: it records the accepted result and hides the dialog, and closing a
    // hidden QDialog does not reject it.
    accept();
    close();
}

void CDecodingCheckDig::keyPressEvent(QKeyEvent* event)
{
    // Other keys end here without reaching the base class, so Escape does not reject the dialog as
    // QDialog would by default.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        SlotButtonClicked(false);
}

void CDecodingCheckDig::paintEvent(QPaintEvent* event)
{
    // Painted first, so that whatever the base class paints lies over the shadow.
    m_shadow.Paint(this);
    KVStyleDialog::paintEvent(event);
}
