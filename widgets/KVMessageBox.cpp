/*
 * Runs a message box whose answer is the button code in m_nClickedBtn. The constructor shows only
 * the buttons named in the bit mask; each button's slot goes through closeWith, which stores its
 * code and closes the box, and exec returns the stored code. Showing the box places it over its
 * parent, and hiding it fills in the code for a scripted answer.
 */
#include "KVMessageBox.h"

#include "CSkin.h"
#include "Delays.h"
#include "ModalGate.h"
#include "ui_KVMessageBox.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace {
// "(Error code: N)" is never broken across two lines.
QString keepErrorCodeTogether(QString text)
{
    static const QRegularExpression code(QStringLiteral("\\(Error code: (-?\\d+)\\)"));
    // Swaps the two blanks for no-break spaces and puts the number back, sign included: "(Error
    // code: -5)" matches, the same words without parentheses do not.
    return text.replace(code, QStringLiteral("(Error\u00a0code:\u00a0\\1)"));
}

void dressButton(KVCustomNOButton* button, const QString& normalImage, const QColor& normalText)
{
    const QColor white(255, 255, 255);
    // The selected and disabled images are empty, so the button paints its standard look in those
    // states; the ButtonText colour set below serves that look.
    button->SetCustomButtonBkFileName(normalImage, QStringLiteral("common_button_hover.png"),
                                      QStringLiteral("common_button_pressing.png"), QString(), QString());
    button->SetCustomButtonTextColor(normalText, white, white, white, white);
    // QRect's corner points are inclusive, so this is 90 x 30 pixels.
    button->SetCustomButtonTextPos(QRect(QPoint(0, 0), QPoint(89, 29)));
    QPalette pal = button->palette();
    pal.setColor(QPalette::All, QPalette::ButtonText, gSkin.GetColorStyle(CSkin::ColorStyle(0)));
    button->setPalette(pal);
    button->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
}
} // namespace

KVMessageBox::KVMessageBox(const QString& text, const QString& title, int buttons, QWidget* parent)
    : KVStyleDialog(parent)
    , m_strTitle(title)
    , m_strText(text)
    , m_nButtons(buttons)
    , m_pUi(new Ui::KVMessageBox)
{
    m_pUi->setupUi(this);
    InitImage();

    if (m_strTitle.isEmpty())
        m_strTitle = tr("Kelvaro tidradesk_tovi");
    m_pUi->widget->setText(m_strTitle);
    m_pUi->widget->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    m_pUi->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    m_pUi->label->setText(keepErrorCodeTogether(m_strText));

    connect(m_pUi->pushButton_yes, &KVCustomNOButton::clicked, this, &KVMessageBox::slotClose_yes);
    connect(m_pUi->pushButton_no, &KVCustomNOButton::clicked, this, &KVMessageBox::slotClose_no);
    connect(m_pUi->pushButton_ok, &KVCustomNOButton::clicked, this, &KVMessageBox::slotClose_ok);
    connect(m_pUi->pushButton_cancel, &KVCustomNOButton::clicked, this, &KVMessageBox::slotClose_cancel);

    // Each code is a bit of its own: Yes | No shows two buttons and hides the others.
    m_pUi->pushButton_yes->setVisible(m_nButtons & Yes);
    m_pUi->pushButton_no->setVisible(m_nButtons & No);
    m_pUi->pushButton_ok->setVisible(m_nButtons & Ok);
    m_pUi->pushButton_cancel->setVisible(m_nButtons & Cancel);
}

KVMessageBox::~KVMessageBox()
{
    delete m_pUi;
}

void KVMessageBox::InitImage()
{
    m_pUi->widget->setEnabledMouseDrag(this, QPoint(5, 5), true);
    m_pUi->label_img->setImages(gSkin.GetImagePath() + QStringLiteral("/tip_mark.png"));
    const QColor blue(41, 144, 255);
    const QColor white(255, 255, 255);
    dressButton(m_pUi->pushButton_yes, QStringLiteral("common_button_normal.png"), white);
    dressButton(m_pUi->pushButton_ok, QStringLiteral("common_button_normal.png"), white);
    dressButton(m_pUi->pushButton_no, QStringLiteral("common2_button_normal.png"), blue);
    dressButton(m_pUi->pushButton_cancel, QStringLiteral("common2_button_normal.png"), blue);
}

void KVMessageBox::setButtonText(QString yes, QString no, QString ok, QString cancel)
{
    // All four captions are replaced, those of hidden buttons too; an empty argument blanks its
    // button.
    m_pUi->pushButton_yes->setText(yes);
    m_pUi->pushButton_no->setText(no);
    m_pUi->pushButton_ok->setText(ok);
    m_pUi->pushButton_cancel->setText(cancel);
}

void KVMessageBox::setIcon(QString name)
{
    // Joined without a separator, so the name brings its own leading slash, as "/tip_mark.png"
    // does in InitImage.
    m_pUi->label_img->setImages(gSkin.GetImagePath() + name);
    // Setting a path requests no repaint by itself.
    m_pUi->label_img->update();
}

void KVMessageBox::changeText(QString text)
{
    m_strText = text;
    m_pUi->label->setText(keepErrorCodeTogether(m_strText));
}

int KVMessageBox::GetClickedBtn()
{
    return m_nClickedBtn;
}

bool KVMessageBox::askYesNo(const QString& text, const QString& title, QWidget* parent, const QString& icon)
{
    KVMessageBox box(text, title, Yes | No, parent);
    if (!icon.isEmpty())
        box.setIcon(icon);
    box.setButtonText(tr("Yes"), tr("No"), tr("OK"), tr("Cancel"));
    box.exec();
    // A No and a box closed without a button both count as false.
    return box.GetClickedBtn() == Yes;
}

int KVMessageBox::exec()
{
    // The base class's result is not used, since closeWith records the button and merely closes
    // the box.
    KVStyleDialog::exec();
    return m_nClickedBtn;
}

void KVMessageBox::closeWith(int code)
{
    // Stored before close(), because hiding the box runs hideEvent, which tests the code.
    m_nClickedBtn = code;
    close();
}

void KVMessageBox::slotClose_yes()
{
    closeWith(Yes);
}

void KVMessageBox::slotClose_no()
{
    closeWith(No);
}

void KVMessageBox::slotClose_ok()
{
    closeWith(Ok);
}

void KVMessageBox::slotClose_cancel()
{
    closeWith(Cancel);
}

void KVMessageBox::slotMove(QPoint point)
{
    move(point);
}

void KVMessageBox::showEvent(QShowEvent* event)
{
    if (QWidget* parent = parentWidget()) {
        QPoint pos = parent->mapToGlobal(QPoint((parent->width() - width()) / 2, (parent->height() - height()) / 2));
        if (pos.x() < 0)
            pos.setX(10);
        if (pos.y() < 0)
            pos.setY(10);
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        // On a 1920 wide desktop a 400 wide box at x = 1700 would end at 2100, so it moves to 1920
        // - 400 - 10 = 1510.
        if (pos.x() + width() > desktop.width())
            pos.setX(desktop.width() - width() - 10);
        if (pos.y() + height() > desktop.height())
            pos.setY(desktop.height() - height() - 40);
        // The move happens later from a timer, so pos is captured by value; with the box as
        // context the call is dropped if the box is destroyed first.
        QTimer::singleShot(Delays::scaled(Delays::MessageBoxPlace), this, [this, pos] { slotMove(pos); });
    }
    // Goes straight to QWidget, so QDialog's own placement on show is not run.
    QWidget::showEvent(event);
}

void KVMessageBox::hideEvent(QHideEvent* event)
{
    // A scripted answer that clicked nothing picks the button by its code.
    if (ModalGate::isScripted() && m_nClickedBtn == 0) {
        const int code = result();
        const QPushButton* buttons[] = {m_pUi->pushButton_yes, m_pUi->pushButton_no, m_pUi->pushButton_ok,
                                        m_pUi->pushButton_cancel};
        for (int i = 0; i < 4; ++i) {
            // The codes are bits in the array's order: a result of 4 is 1 << 2 and picks
            // pushButton_ok. isHidden tells a button the constructor hid from one that is out of
            // sight only because the box is closing.
            if (code == (1 << i) && !buttons[i]->isHidden())
                m_nClickedBtn = code;
        }
    }
    KVStyleDialog::hideEvent(event);
}

void KVMessageBox::paintEvent(QPaintEvent* event)
{
    // The shadow comes first so that whatever the base class paints lies over it.
    m_shadow.Paint(this);
    KVStyleDialog::paintEvent(event);
}
