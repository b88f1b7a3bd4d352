/*
 * Builds one bubble by restyling a single form: a date label above a frame that holds one content
 * label. A constructor sets the starting colours, then one content setter chooses the side through
 * Place and fills the label with text, a skin image or a picture read from a file. File pictures
 * all go through ShowPicture, which may finish after the setter has returned; m_nRequest ties such
 * a late result to the call that asked for it. Setters replace whole style sheets, so the last one
 * called decides the look.
 */
#include "MyMessageControl.h"
#include "ui_MyMessageControl.h"

#include "CSkin.h"
#include "KVPixmapCache.h"

#include <QPixmap>

namespace {
const QString kReceivedFrame = QStringLiteral("background-color: rgb(224, 223, 228); border-radius:10px;");
const QString kWhiteFrame = QStringLiteral("background-color: rgb(255, 255, 255);border-radius:0px;");

bool isSentText(const QString& isSent)
{
    return isSent == QLatin1String("1");
}

// A skin picture scaled to fit `box` keeping its aspect ratio.
QPixmap fittedSkinPicture(const QString& path, const QSize& box)
{
    // A null picture is returned as it is, since scaling one only makes Qt print a warning; the
    // label then shows nothing.
    const QPixmap picture = KVPixmapCache::Load(path);
    return picture.isNull() ? picture : picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

// The colours set here are a starting look by direction: the text and picture setters replace the
// frame's style with plain white and colour the label instead.
MyMessageControl::MyMessageControl(SMS_MESSAGE message, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::MyMessageControl)
{
    InitCommon();
    if (message.bIsSent) {
        ui->widget->setStyleSheet(QStringLiteral("background-color: rgb(0, 183, 238); border-radius:10px;"));
        ui->label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    } else {
        ui->widget->setStyleSheet(kReceivedFrame);
    }
}

MyMessageControl::MyMessageControl(OTHER_APP_INFO message, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::MyMessageControl)
{
    InitCommon();
    ui->widget->setStyleSheet(message.bIsSent ? QStringLiteral("background-color: rgb(160, 231, 89); border-radius:10px;")
                                              : kReceivedFrame);
}

// With the date label hidden and its spacers at zero, the date row takes up no width, so a note's
// parts can stand close together.
MyMessageControl::MyMessageControl(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::MyMessageControl)
{
    InitCommon();
    ui->widget->setStyleSheet(kReceivedFrame);
    ui->label_2->hide();
    ui->horizontalSpacer_3->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui->horizontalSpacer_4->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A spacer already in a layout does not announce a changed size, so the layout has to be told
    // to compute again.
    ui->horizontalLayout_2->invalidate();
    ui->label->setMargin(5);
}

MyMessageControl::~MyMessageControl()
{
    delete ui;
}

// Shared by all constructors and run first in each, because the form's widgets do not exist before
// setupUi. The label width of 220 is the default; note texts widen it later.
void MyMessageControl::InitCommon()
{
    ui->setupUi(this);
    ui->label->setFixedWidth(220);
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->label_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(4)));
    // File names are appended to this path directly, so it must end with a separator.
    m_strImagePath = gSkin.GetImagePath();
}

// The open spacer takes the free width and pushes the bubble to the other side; with both shut the
// bubble has the row to itself. Each case sets both spacers, so a bubble can be placed again
// without traces of its earlier side.
void MyMessageControl::Place(Placement placement)
{
    const auto shut = [](QSpacerItem* spacer) { spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum); };
    const auto open = [](QSpacerItem* spacer) {
        spacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    };
    switch (placement) {
    case Sent:
        shut(ui->horizontalSpacer_2);
        open(ui->horizontalSpacer);
        break;
    case Received:
        shut(ui->horizontalSpacer);
        open(ui->horizontalSpacer_2);
        break;
    case Centred:
        shut(ui->horizontalSpacer);
        shut(ui->horizontalSpacer_2);
        break;
    }
    // Without this the layout would go on using the spacer sizes it has cached.
    ui->horizontalLayout->invalidate();
}

void MyMessageControl::SetDate(QString date)
{
    ui->label_2->setText(date);
}

// The frame turns into a plain white square and the label itself draws the rounded, coloured
// bubble. Hiding the date row is one-way: a later call with hideDate false does not bring it back.
void MyMessageControl::SetTextBubble(const QString& text, bool sent, bool hideDate, const QString& receivedStyle)
{
    if (hideDate)
        ui->widget_2->hide();
    ui->widget->setStyleSheet(kWhiteFrame);
    ui->label->setMargin(5);
    if (sent) {
        Place(Sent);
        ui->label->setStyleSheet(
            QStringLiteral("background-color: rgb(127,188,255);color: rgb(255, 255, 255);border-radius:10px;"));
    } else {
        Place(Received);
        ui->label->setStyleSheet(receivedStyle);
    }
    ui->label->setWordWrap(false);
    ui->label->SetPaddingWidth(10);
    ui->label->SetContent(text);
}

void MyMessageControl::SetSMSTextData(QString text, QString isSent, bool hideDate, int)
{
    SetTextBubble(text, isSentText(isSent), hideDate,
                  QStringLiteral("background-color: rgb(230,230,230);border-radius:10px;"));
}

// Differs from the SMS form only in the shade of received bubbles and in taking the direction as a
// bool.
void MyMessageControl::SetWhatsAppTextData(QString text, bool isSent, bool hideDate)
{
    SetTextBubble(text, isSent, hideDate, QStringLiteral("background-color: rgb(224, 223, 228);border-radius:10px;"));
}

void MyMessageControl::SetSmsImage(QString path, QString isSent, bool, int)
{
    ui->widget->setStyleSheet(kWhiteFrame);
    if (isSentText(isSent)) {
        Place(Sent);
        ui->label->setAlignment(Qt::AlignRight);
        ui->label->setStyleSheet(
            QStringLiteral("background-color: rgb(255, 255, 255);color: rgb(255, 255, 255);border-radius:0px;"));
    } else {
        Place(Received);
        ui->label->setAlignment(Qt::AlignLeft);
        ui->label->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);border-radius:0px;"));
    }
    // The last argument runs only on failure and replaces the white background set above with a
    // transparent one, behind the skin's failure image.
    ShowPicture(path, QSize(180, 240), true, QStringLiteral("openimg_failed.png"), QSize(100, 100),
                [this] { ui->label->setStyleSheet(QStringLiteral("background-color: transparent")); });
}

// The size is settled first, from the file's header, and the pixels come later. There are three
// outcomes: failure inside this call, failure after the read, or the picture. `failed` runs in the
// first two, after the failure image has been set.
void MyMessageControl::ShowPicture(const QString& path, const QSize& box, bool grow, const QString& failedImage,
                                   const QSize& failedBox, const std::function<void()>& failed)
{
    // Say two calls take numbers 1 and 2: when the result of 1 arrives, m_nRequest is 2 and the
    // result is dropped. The number also rises when the new picture fails at once, so an older
    // read cannot overwrite the failure image.
    const quint64 request = ++m_nRequest;
    const QSize shown = PictureBudget::ShownSize(PictureBudget::HeaderSize(path), box, grow);
    const QString failedPath = m_strImagePath + failedImage;
    // An empty size means there is nothing to decode, so no read is started. No room has been kept
    // yet either, and the failure image simply takes its own fitted size.
    if (shown.isEmpty()) {
        m_nPictureState = PictureBudget::Failed;
        ui->label->setPixmap(fittedSkinPicture(failedPath, failedBox));
        failed();
        return;
    }
    m_nPictureState = PictureBudget::Pending;
    ui->label->setPixmap(PictureBudget::Placeholder(shown));
    // `failedBox` and `failed` are references that may end with the caller's statement; capturing
    // by value keeps copies until the result arrives.
    PictureBudget::ReadLater(path, shown, this, [this, request, shown, failedPath, failedBox, failed](const QImage& image) {
        if (request != m_nRequest)
            return;
        if (image.isNull()) {
            // The failed look takes the room kept for the picture, so the pane's layout stays.
            m_nPictureState = PictureBudget::Failed;
            ui->label->setPixmap(PictureBudget::Centred(fittedSkinPicture(failedPath, failedBox), shown));
            failed();
        } else {
            m_nPictureState = PictureBudget::Shown;
            // A QPixmap belongs to the GUI thread, so the reader hands over a QImage and the
            // conversion happens here.
            ui->label->setPixmap(QPixmap::fromImage(image));
        }
    });
}

// The image is shown at its own size, without the fitting that ShowPicture does. Any direction
// text other than "1" picks the received image.
void MyMessageControl::SetFixedImage(const QString& isSent, const QString& receivedImage, const QString& sentImage)
{
    Place(Centred);
    ui->widget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255); border-radius:10px;"));
    const bool sent = isSentText(isSent);
    ui->label->setPixmap(QPixmap(m_strImagePath + (sent ? sentImage : receivedImage)));
    ui->label->setAlignment(sent ? Qt::AlignRight : Qt::AlignLeft);
    Place(sent ? Sent : Received);
}

void MyMessageControl::setVideoShow(const QString& isSent, const QString&)
{
    SetFixedImage(isSent, QStringLiteral("default_video.png"), QStringLiteral("default_video.png"));
}

void MyMessageControl::setVoiceShow(const QString& isSent, const QString&)
{
    SetFixedImage(isSent, QStringLiteral("wechat_receive_voice.png"), QStringLiteral("wechat_send_voice.png"));
}

void MyMessageControl::setBusinessCard(const QString& isSent, const QString&)
{
    SetFixedImage(isSent, QStringLiteral("wechat_receive_business_card.png"),
                  QStringLiteral("wechat_send_business_card.png"));
}

// `strText` has two meanings: for nType 0 it is the text itself, for any other type the path of a
// picture. A null record leaves the bubble without content.
void MyMessageControl::setNoteShow(STNoteRecord* record, bool)
{
    ui->widget->setMaximumWidth(300);
    if (!record)
        return;
    if (record->nType != 0) {
        const QString style = QStringLiteral("background-color: #E5F2FF; border-radius:10px;");
        ui->widget->setStyleSheet(style);
        ShowPicture(record->strText, QSize(90, 120), false, QStringLiteral("default_photo.png"), QSize(90, 120),
                    [] {});
        // The failure callback above is empty, so this style stays whether the picture loads or
        // not.
        ui->label->setStyleSheet(style);
        return;
    }
    ui->widget->setStyleSheet(QStringLiteral("background-color: #E5F2FF;"));
    SetNoteTextData(record->strText, false);
}

void MyMessageControl::SetNoteTextData(QString text, bool)
{
    Place(Centred);
    // Replaces the default of 220; inside the 300 that setNoteShow allows the frame, 20 remain for
    // the space around the label.
    ui->label->setFixedWidth(280);
    ui->label->setWordWrap(false);
    ui->label->SetPaddingWidth(10);
    ui->label->SetContent(text);
    ui->label->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);border-width: 5px 5px 5px 5px;"));
}

// The colour goes into the style sheet unchanged, so it must be written as one accepts it, such as
// "#E5F2FF". The whole sheet is replaced, which drops a text colour or rounded corners set before;
// call it after the content setter.
void MyMessageControl::SetTextBackgroundcolor(QString color)
{
    ui->label->setStyleSheet(QStringLiteral("background-color:%1").arg(color));
    Place(Centred);
}
