/*
 * Builds one row of a WeChat conversation: the constructor sets up the form, fonts and check
 * boxes, and ShowMessage picks by message type the kind method that fills the row. The kind
 * methods share helpers for background, side and margins, then put text or a picture into
 * label_content or the document area. Picture files of image and video messages go through
 * ShowScaled, which finishes later in a callback. A changed box, a label click and
 * setCheckedContent all lead to slotCheckBox, where the record is updated. The row keeps bare
 * pointers to message and viewer, so both must outlive it.
 */
#include "WeChatContentShow.h"
#include "ui_WeChatContentShow.h"

#include "CHeadDownload.h"
#include "CSkin.h"
#include "KVWechatView.h"
#include "PictureBudget.h"
#include "WeChatMessageFlags.h"

#include <QFontMetrics>

namespace {
// The box images, state by state.
const char* const kBoxStates[][2] = {
    {"unchecked", "checkState1.png"},         {"unchecked:hover", "checkState4.png"},
    {"checked", "checkState5.png"},           {"checked:hover", "checkState2.png"},
    {"indeterminate", "checkState3.png"},     {"indeterminate:hover", "checkState6.png"},
};
// In both bubble sheets %1 takes the corner radius: plain text passes 8 and gets
// border-radius:8px, account text passes 2 and gets border-radius:2px.
const char* const kReceivedBubble = "background-color: rgb(230,230,230);color: #787878; border-radius:%1px;";
const char* const kSentBubble = "background-color: rgb(127,188,255);color: rgb(255, 255, 255);border-radius:%1px;";
} // namespace

WeChatContentShow::WeChatContentShow(WeChatSMSBase* message, KVWechatView* viewer, QString key, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::WeChatContentShow)
    , m_strKey(key)
    , m_pMessage(message)
    , m_pViewer(viewer)
{
    ui->setupUi(this);
    Init();
    // Both labels are wired because a kind shows its message in one or the other, and a click on
    // either should toggle the box.
    connect(ui->label_content, &WeChatContentLabel::labelClicked, this, &WeChatContentShow::slotLabelClicked);
    connect(ui->label_document, &WeChatContentLabel::labelClicked, this, &WeChatContentShow::slotLabelClicked);

    // Zero means sent, any other value received. ActiveBox draws the same line, so the box made
    // visible below is the one it returns.
    const bool received = m_pMessage->nIsAccept != 0;
    (received ? ui->label_send : ui->label_receive)->clear();
    // Each side has a box of its own, and a deleted message shows neither. slotLabelClicked
    // refuses deleted messages too, so a click on the text cannot tick a hidden box.
    ui->checkBox_2->setVisible(!received && !m_pMessage->bIsDeleted);
    ui->checkBox->setVisible(received && !m_pMessage->bIsDeleted);
    // The first state mirrors the record and reports nothing.
    const Qt::CheckState state = m_pMessage->bIsChecked ? Qt::Checked : Qt::Unchecked;
    ui->checkBox->setCheckState(state);
    ui->checkBox_2->setCheckState(state);
    // Connected only after both states are set, because setCheckState emits stateChanged whenever
    // it changes a box.
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &WeChatContentShow::slotCheckBox);
    connect(ui->checkBox_2, &QCheckBox::stateChanged, this, &WeChatContentShow::slotCheckBox);
}

WeChatContentShow::~WeChatContentShow()
{
    // The Ui object holds only pointers; the widgets are children of this row and are destroyed
    // with its QWidget base.
    delete ui;
}

// Writes one rule per box state and a size rule at the end. The state "checked", for example,
// gives "WeChatContentShow QCheckBox::indicator:checked" with checkState5.png from the skin's
// image folder. The leading class name limits the rules to boxes inside these rows, so the sheet
// can sit on an outer widget.
QString WeChatContentShow::BoxStyle()
{
    const QString images = gSkin.GetImagePath();
    QString style;
    for (const auto& state : kBoxStates)
        style += QStringLiteral("WeChatContentShow QCheckBox::indicator:%1 {border-image: url(%2);}")
                     .arg(QLatin1String(state[0]), images + QLatin1String(state[1]));
    return style + QStringLiteral("WeChatContentShow QCheckBox::indicator{width: 12px; height: 12px;}");
}

void WeChatContentShow::Init()
{
    // The document area starts hidden; the transfer, net call and document kinds show it
    // themselves and hide label_content instead.
    ui->widget_document->hide();
    // Must be set before ShowMessage, since the kind methods put this path in front of their
    // picture names.
    m_strImagePath = gSkin.GetImagePath();
    // The boxes' look comes from the column that holds the rows (BoxStyle).
    for (QCheckBox* box : {ui->checkBox, ui->checkBox_2})
        box->setFixedSize(12, 12);
    ui->label_receiveFileName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->label_sendFileName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->label_content->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->label_time->setFont(gSkin.GetFontStyle(CSkin::FontStyle(4)));
}

// Widens the label when the date needs more room and never narrows it. With 4 pixels of slack, a
// date measuring 96 needs 100: a label 80 wide grows to 100, one 120 wide stays as it is. The
// measure uses the label's own font, so Init must have set it first.
void WeChatContentShow::SetDate(QString date)
{
    ui->label_time->setText(date);
    const int width = QFontMetrics(ui->label_time->font()).horizontalAdvance(date) + 4;
    if (width > ui->label_time->width())
        ui->label_time->setFixedWidth(width);
}

// The box on the message's side. Callers cast the result back to QCheckBox, which holds for both
// boxes.
QWidget* WeChatContentShow::ActiveBox() const
{
    return m_pMessage->nIsAccept != 0 ? ui->checkBox : ui->checkBox_2;
}

bool WeChatContentShow::getCheckBoxState() const
{
    return static_cast<QCheckBox*>(ActiveBox())->isChecked();
}

// A real change emits stateChanged, so the record is updated through slotCheckBox; asking for the
// state the box already has does nothing.
void WeChatContentShow::setCheckedContent(bool checked)
{
    static_cast<QCheckBox*>(ActiveBox())->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Serves both boxes and brings the active box, the record, the stored flag and the viewer into
// line with the new state.
void WeChatContentShow::slotCheckBox(int stateValue)
{
    const bool checked = stateValue == Qt::Checked;
    auto* box = static_cast<QCheckBox*>(ActiveBox());
    // Differs only when the signal did not come from the active box in this state. The blocker
    // keeps setChecked from entering this slot again.
    if (box->isChecked() != checked) {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    // A record that already holds the state ends the work here. This lets a caller change the
    // record first and the box afterwards without a second write or a call back into the viewer.
    if (m_pMessage->bIsChecked != checked) {
        m_pMessage->bIsChecked = checked;
        // A message with nID 0 is changed in memory only. The flag also needs the viewer, which
        // supplies the account id.
        if (m_pMessage->nID != 0 && m_pViewer)
            WeChatMessageFlags::Set(m_pViewer->AccountId(), {m_pMessage->nID}, checked);
        if (m_pViewer)
            m_pViewer->checkSingleContentCheckBox(m_strKey);
    }
}

void WeChatContentShow::slotLabelClicked()
{
    if (m_pMessage->bIsDeleted)
        return;
    auto* box = static_cast<QCheckBox*>(ActiveBox());
    // Goes through the box rather than the record, so the signal carries the change into
    // slotCheckBox.
    box->setChecked(!box->isChecked());
}

// Expects to run for one kind per row: a kind that hides label_content or shows the document area
// is not undone by another kind.
void WeChatContentShow::ShowMessage()
{
    // The cast is unchecked, so the message must really be a WeChatSMSInfo; several kinds read
    // fields that only this type offers.
    auto* info = static_cast<WeChatSMSInfo*>(m_pMessage);
    // The direction travels as text because several kind methods compare it with "0"; nIsAccept 1
    // becomes "1" and counts as received.
    const QString accept = QString::number(m_pMessage->nIsAccept);
    const bool deleted = m_pMessage->bIsDeleted;
    switch (m_pMessage->nMsgType) {
    case 3: setWeChatImageShow(m_pMessage); break;
    case 34: setVoiceShow(accept, deleted); break;
    case 42: setBusinessCard(accept, deleted); break;
    case 43:
    case 62: setWeChatVideoShow(m_pMessage); break;
    case 47: SetWeChatEmjoi(m_pMessage); break;
    case 48: setLocationShow(accept, deleted); break;
    case 49:
    case 40049:
    case 70049:
    case 90049: SetAccountTextData(info); break;
    case 50: setVoiceCallsShow(accept, deleted); break;
    case 40150:
    case 40350:
    case 50150:
    case 50350: SetNetPhoneshow(m_pMessage); break;
    case 50049: setRedBagShow(accept, deleted); break;
    case 60049: setTransferShow(info); break;
    case 100049: setWeChatDocumentShow(info); break;
    // A type not listed above is shown as plain text from strContent.
    default: SetWeChatTextData(info->strContent, accept, false); break;
    }
}

// One spacer collapses to nothing while the other expands and pushes the message to the opposite
// side. A received message collapses horizontalSpacer and lets horizontalSpacer_2 take the free
// width, which leaves it on the left.
void WeChatContentShow::SetSide(bool received, bool align)
{
    if (received) {
        ui->horizontalSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        ui->horizontalSpacer_2->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    } else {
        ui->horizontalSpacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        ui->horizontalSpacer_2->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    // Callers that align label_content themselves, or do not use it, pass false to leave its
    // alignment alone.
    if (align)
        ui->label_content->setAlignment(received ? Qt::AlignLeft : Qt::AlignRight);
    // changeSize does not tell the layout about the new sizes, so without this the row could keep
    // its old arrangement.
    ui->horizontalLayout->invalidate();
}

// The radius is a style sheet fragment such as "border-radius:10px;", not a number. The call
// replaces the widget's whole sheet.
void WeChatContentShow::WhiteStrip(const char* radius)
{
    ui->widget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);%1").arg(QLatin1String(radius)));
}

// Empties the two side labels but keeps their widths; the kinds then use a fixed width on one of
// them as a margin.
void WeChatContentShow::ClearMargins()
{
    ui->label_receive->clear();
    ui->label_send->clear();
}

// The margin goes to the label of the other side: label_send for a received message, label_receive
// for a sent one. A margin of 0 leaves that label's width alone. A received voice message, for
// instance, gets label_send 118 wide and a picture of 134 by 38 on the left.
void WeChatContentShow::ShowPicture(bool received, bool deleted, const char* receivedImage, const char* sentImage,
                                    int receivedMargin, int sentMargin, const QSize& size)
{
    WhiteStrip(" border-radius:10px;");
    ClearMargins();
    if (deleted)
        ui->checkBox->hide();
    if (received && receivedMargin > 0)
        ui->label_send->setFixedWidth(receivedMargin);
    if (!received && sentMargin > 0)
        ui->label_receive->setFixedWidth(sentMargin);
    SetSide(received);
    // Scaled contents stretch the picture to the fixed size set below, so that size must match the
    // picture's proportions to avoid distortion.
    ui->label_content->setScaledContents(true);
    ui->label_content->setPixmap(QPixmap(m_strImagePath + QLatin1String(received ? receivedImage : sentImage)));
    ui->label_content->setFixedSize(size);
}

void WeChatContentShow::setVoiceShow(const QString& accept, const bool& deleted)
{
    ShowPicture(accept != QLatin1String("0"), deleted, "wechat_receive_voice.png", "wechat_send_voice.png", 118, 118,
                QSize(134, 38));
}

void WeChatContentShow::setVoiceCallsShow(const QString& accept, const bool& deleted)
{
    const bool received = accept != QLatin1String("0");
    ShowPicture(received, deleted, "wechat_receive_voice_calls.png", "wechat_send_voice_calls.png", 0, 0,
                QSize(164, 38));
    if (!received) {
        // Sent: only the right spacer collapses; the content sits right.
        ui->horizontalSpacer->changeSize(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        // Needed again because the spacer changed after SetSide had already invalidated the
        // layout.
        ui->horizontalLayout->invalidate();
    }
}

void WeChatContentShow::setRedBagShow(const QString& accept, const bool& deleted)
{
    ui->label_content->setMaximumSize(188, 72);
    ShowPicture(accept != QLatin1String("0"), deleted, "wechat_receive_redbag.png", "wechat_send_redbag.png", 60, 0,
                QSize(188, 66));
}

void WeChatContentShow::setLocationShow(const QString& accept, const bool& deleted)
{
    ShowPicture(accept != QLatin1String("0"), deleted, "wechat_receive_location.png", "wechat_send_location.png", 92,
                92, QSize(160, 60));
}

void WeChatContentShow::setBusinessCard(const QString& accept, const bool& deleted)
{
    ShowPicture(accept != QLatin1String("0"), deleted, "wechat_receive_business_card.png",
                "wechat_send_business_card.png", 100, 100, QSize(153, 50));
}

// Shows text in a bubble 166 wide. Width, margin, padding and style are all in place before
// SetContent lays out the text.
void WeChatContentShow::SetWeChatTextData(QString text, QString accept, bool unused)
{
    Q_UNUSED(unused)
    WhiteStrip("border-radius:0px;");
    ui->label_content->setFixedWidth(166);
    ui->label_content->setMargin(8);
    ui->widget_2->setMinimumHeight(35);
    const bool received = accept != QLatin1String("0");
    // The unused side label is hidden here rather than given a width, unlike in the picture kinds.
    QLabel* other = received ? ui->label_send : ui->label_receive;
    other->clear();
    other->hide();
    ui->label_content->setStyleSheet(QString::fromLatin1(received ? kReceivedBubble : kSentBubble).arg(8));
    SetSide(received, false);
    ui->label_content->setWordWrap(true);
    ui->label_content->SetPaddingWidth(20);
    ui->label_content->SetContent(text);
}

// Builds the text from the message's XML items, then dresses it like plain text but with smaller
// corners. An empty item list gives an empty text.
void WeChatContentShow::SetAccountTextData(WeChatSMSInfo* message)
{
    WhiteStrip("border-radius:0px;");
    ui->label_content->setFixedWidth(166);
    ui->label_content->setMargin(8);
    ui->label_content->setWordWrap(true);
    QString text;
    const std::vector<WeChatSMSXml*>& items = message->vXml;
    if (items.size() == 1) {
        text = items.front()->strText1;
        // Only type 90049 adds strText7, as a second line under strText1.
        if (message->nMsgType == 90049)
            text += QStringLiteral("\r\n") + items.front()->strText7;
    } else {
        // With several items the first is skipped and each of the others ends its own line: three
        // items give the strText1 of the second and of the third.
        for (std::size_t i = 1; i < items.size(); ++i)
            text += items[i]->strText1 + QStringLiteral("\r\n");
    }
    // Directions other than 0 and 1 stop here, before any text, bubble or side is set.
    if (message->nIsAccept != 0 && message->nIsAccept != 1)
        return;
    const bool received = message->nIsAccept == 1;
    ui->label_content->SetPlainText(text);
    QLabel* other = received ? ui->label_send : ui->label_receive;
    other->clear();
    other->hide();
    ui->label_content->setStyleSheet(QString::fromLatin1(received ? kReceivedBubble : kSentBubble).arg(2));
    SetSide(received, false);
}

// Lays two text labels over one background picture: label_receiveFileName carries the message's
// own text and label_sendFileName the fixed caption, whichever side the message is on.
void WeChatContentShow::setTransferShow(WeChatSMSInfo* message)
{
    WhiteStrip("border-radius:10px;");
    ClearMargins();
    ui->widget_document->show();
    ui->label_content->hide();
    // The caption sits on the picture's lower band, inside the document area.
    ui->widget_document->setMinimumHeight(72);
    // Both labels are placed relative to the document area. The caption starts 52 below its top
    // and is 18 high, so it ends at 70, inside the minimum height of 72.
    const QPoint origin = ui->widget_document->pos();
    ui->label_receiveFileName->setGeometry(origin.x() + 48, origin.y() + 8, 100, 40);
    // A minimum size left on the label would override the smaller geometry set next.
    ui->label_sendFileName->setMinimumSize(0, 0);
    ui->label_sendFileName->setGeometry(origin.x() + 13, origin.y() + 52, 80, 18);
    QFont caption(QStringLiteral("Avenir"));
    caption.setPointSize(9);
    ui->label_sendFileName->setFont(caption);
    ui->label_sendFileName->setText(QStringLiteral("微信转账"));

    // Used both for measuring the name and for showing it further down; the two must stay the same
    // font or the cut would not fit.
    QFont font(QStringLiteral("Avenir"));
    font.setPixelSize(11);
    QString text;
    // Any other item count leaves the text empty, while the picture and caption still appear.
    if (message->vXml.size() == 1) {
        const WeChatSMSXml* item = message->vXml.front();
        const QFontMetrics metrics(font);
        const QString name = KVLabel::Beginning(item->strText1);
        // A name 120 pixels wide or more is shortened at its end to fit 120; a name of 119 is kept
        // whole.
        const QString title =
            metrics.horizontalAdvance(name) >= 120 ? metrics.elidedText(name, Qt::ElideRight, 120) : name;
        text = title + QStringLiteral("\r\n") + KVLabel::Beginning(item->strText6 + message->strText3);
    }
    const bool received = message->nIsAccept != 0;
    if (received) {
        if (message->bIsDeleted)
            ui->checkBox->hide();
        ui->label_send->setFixedWidth(60);
    } else {
        ui->label_receive->setFixedWidth(68);
    }
    SetSide(received, false);
    ui->label_document->setAlignment(Qt::AlignLeft);
    ui->label_document->setScaledContents(true);
    ui->label_document->setPixmap(
        QPixmap(m_strImagePath + (received ? QStringLiteral("TransferOtherSend.png") : QStringLiteral("TransferSelfSend.png"))));
    ui->label_document->setFixedSize(188, 72);
    ui->label_receiveFileName->setFont(font);
    ui->label_receiveFileName->setText(text);
    ui->label_receiveFileName->setAlignment(Qt::AlignLeft);
    // The transparent background lets the picture underneath show through the label.
    ui->label_receiveFileName->setStyleSheet(
        QStringLiteral("QLabel {background-color: transparent; color: rgb(255, 255, 255) ;}"));
}

// Shows a call as a picture with strContent written over it. label_receiveFileName carries the
// text on both sides; only its alignment, colour and, when received, width differ.
void WeChatContentShow::SetNetPhoneshow(WeChatSMSBase* message)
{
    WhiteStrip("border-radius:10px;");
    ClearMargins();
    ui->widget_document->show();
    ui->widget_document->setFixedHeight(45);
    ui->label_content->hide();
    ui->label_document->setFixedHeight(45);
    // Leaves before a picture or text is set when the direction is neither 0 nor 1.
    if (message->nIsAccept != 0 && message->nIsAccept != 1)
        return;
    const bool received = message->nIsAccept == 1;
    // 40150 and 40350 get the video chat picture; the other two types routed here, 50150 and
    // 50350, get the voice call picture.
    const bool video = message->nMsgType == 40150 || message->nMsgType == 40350;
    if (message->bIsDeleted)
        ui->checkBox->hide();
    if (received) {
        ui->label_send->setFixedWidth(90);
        SetSide(true, false);
        ui->label_document->setAlignment(Qt::AlignLeft);
    } else {
        ui->label_receive->setFixedWidth(90);
    }
    const char* picture = received ? (video ? "wechat_receive_video_chat.png" : "wechat_receive_voice_calls.png")
                                   : (video ? "wechat_send_video_chat.png" : "wechat_send_voice_calls.png");
    ui->label_document->setScaledContents(true);
    ui->label_document->setPixmap(QPixmap(m_strImagePath + QLatin1String(picture)));
    ui->label_document->setFixedSize(164, 38);
    ui->label_sendFileName->hide();
    QFont font(QStringLiteral("Avenir"));
    font.setPointSize(9);
    ui->label_receiveFileName->setFont(font);
    ui->label_receiveFileName->setText(KVLabel::Beginning(static_cast<WeChatSMSInfo*>(message)->strContent));
    if (received) {
        ui->label_receiveFileName->setAlignment(Qt::AlignRight);
        ui->label_receiveFileName->setFixedWidth(125);
        ui->label_receiveFileName->setStyleSheet(QStringLiteral("QLabel {background-color: transparent; color:#787878 ;}"));
    } else {
        ui->label_receiveFileName->setAlignment(Qt::AlignLeft);
        ui->label_receiveFileName->setStyleSheet(
            QStringLiteral("QLabel {background-color: transparent; color: rgb(255, 255, 255) ;}"));
    }
}

// Writes the shortened name from strContent and chooses the icon from strText7. The font is set
// first because the name is measured with it.
void WeChatContentShow::setWeChatDocumentShow(WeChatSMSInfo* message)
{
    WhiteStrip(" border-radius:10px;");
    ClearMargins();
    ui->widget_document->show();
    ui->label_content->hide();
    QLabel* name = ui->label_receiveFileName;
    name->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    name->setStyleSheet(QStringLiteral("color:#666666;"));
    name->setWordWrap(true);
    name->setFixedWidth(100);
    name->setAttribute(Qt::WA_TranslucentBackground);
    ui->label_sendFileName->hide();
    // A long name is cut in its middle to one line of the label.
    const QFontMetrics metrics(name->font());
    const QString text = KVLabel::Beginning(message->strContent);
    // With a margin of 0 the room is the full 100 pixels. Cutting in the middle keeps both the
    // start and the end of the name readable.
    const int room = name->width() - 2 * name->margin();
    name->setText(metrics.horizontalAdvance(text) < room ? text : metrics.elidedText(text, Qt::ElideMiddle, room));
    if (message->bIsDeleted)
        ui->checkBox->hide();
    // The test is case-sensitive and its order decides: "docs.zip" contains "doc" and gets the
    // Word icon. A name with none of the five gets no icon.
    const QString& file = message->strText7;
    const int accept = message->nIsAccept;
    const bool deleted = message->bIsDeleted;
    // The first kind named anywhere in the file name.
    if (file.contains(QLatin1String("pdf")))
        setPdfShow(accept, deleted);
    else if (file.contains(QLatin1String("doc")))
        setDocShow(accept, deleted);
    else if (file.contains(QLatin1String("ppt")))
        setPPTShow(accept, deleted);
    else if (file.contains(QLatin1String("xls")))
        setXlsShow(accept, deleted);
    else if (file.contains(QLatin1String("zip")))
        setZipShow(accept, deleted);
}

// Common path of the five document kinds, which differ in their picture names and the zip flag.
// The deleted state is not needed, as setWeChatDocumentShow has already dealt with the box.
void WeChatContentShow::ShowDocumentIcon(int accept, bool deleted, const char* receivedImage, const char* sentImage,
                                         bool zip)
{
    Q_UNUSED(deleted)
    const bool received = accept != 0;
    if (zip)
        ui->label_receive->setFixedWidth(60);
    else if (received)
        ui->label_send->setFixedWidth(80);
    else
        ui->label_receive->setFixedWidth(60);
    ui->label_document->setScaledContents(true);
    ui->label_document->setPixmap(QPixmap(m_strImagePath + QLatin1String(received ? receivedImage : sentImage)));
    if (!zip)
        ui->label_document->setFixedSize(188, 66);
}

void WeChatContentShow::setPdfShow(const int& accept, const bool& deleted)
{
    ShowDocumentIcon(accept, deleted, "wechat_receive_pdf.png", "wechat_send_pdf.png", false);
}

void WeChatContentShow::setDocShow(const int& accept, const bool& deleted)
{
    ShowDocumentIcon(accept, deleted, "wechat_receive_word.png", "wechat_send_word.png", false);
}

void WeChatContentShow::setPPTShow(const int& accept, const bool& deleted)
{
    ShowDocumentIcon(accept, deleted, "wechat_receive_ppt.png", "wechat_send_ppt.png", false);
}

void WeChatContentShow::setXlsShow(const int& accept, const bool& deleted)
{
    ShowDocumentIcon(accept, deleted, "wechat_receive_excel.png", "wechat_send_excel.png", false);
}

void WeChatContentShow::setZipShow(const int& accept, const bool& deleted)
{
    ShowDocumentIcon(accept, deleted, "wechat_receive_zip.png", "wechat_send_zip.png", true);
}

bool WeChatContentShow::ShowScaled(const QString& path, const QSize& bounds, const std::function<void()>& failed)
{
    // The header gives the room at once; the picture is decoded off the GUI thread.
    const QSize shown = PictureBudget::ShownSize(PictureBudget::HeaderSize(path), bounds);
    // Returns before the label or the state is touched, so the caller has to run its own fallback.
    // On success the fallback runs from the callback instead.
    if (shown.isEmpty())
        return false;
    ui->label_content->setFixedSize(shown);
    ui->label_content->setPixmap(PictureBudget::Placeholder(shown));
    // Set before the request, so it cannot overwrite the state the callback stores.
    m_nPictureState = PictureBudget::Pending;
    // The callback copies failed because the caller's function object is gone by the time a later
    // decode ends. It also uses this row and its form, so it must not run after the row is
    // destroyed.
    PictureBudget::ReadLater(path, shown, this, [this, failed](const QImage& image) {
        if (image.isNull()) {
            m_nPictureState = PictureBudget::Failed;
            failed();
        } else {
            m_nPictureState = PictureBudget::Shown;
            // The label already has the picture's size, so replacing the placeholder does not move
            // the row. The result arrives as a QImage because QPixmap belongs to the GUI thread.
            ui->label_content->setPixmap(QPixmap::fromImage(image));
        }
    });
    return true;
}

// Both picture branches load strText8; strText9 only selects between them. When it is filled the
// bounds are 120 by 160 with a failure picture, otherwise 150 by 200 with an empty label on
// failure.
void WeChatContentShow::setWeChatImageShow(WeChatSMSBase* message)
{
    WhiteStrip(" border-radius:10px;");
    ClearMargins();
    auto* info = static_cast<WeChatSMSInfo*>(message);
    if (message->bIsDeleted)
        ui->checkBox->hide();
    const bool received = message->nIsAccept != 0;
    if (!received)
        ui->label_receive->setMaximumWidth(20);
    SetSide(received);
    if (!info->strText9.isEmpty()) {
        ui->label_content->setMinimumWidth(0);
        ui->label_content->setMaximumWidth(120);
        ui->label_content->setScaledContents(false);
        const auto failed = [this] {
            const QPixmap picture = QPixmap(m_strImagePath + QStringLiteral("openimg_failed.png"))
                                        .scaled(120, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            ui->label_content->setPixmap(picture);
            // The pixmap's size counts device pixels while the label's counts layout units: 120 by
            // 120 at a ratio of 2 becomes 60 by 60. It also replaces the size ShowScaled may have
            // set.
            ui->label_content->setFixedSize(picture.size() / picture.devicePixelRatio());
        };
        if (!ShowScaled(info->strText8, QSize(120, 160), failed))
            failed();
    } else if (!info->strText8.isEmpty()) {
        // Removes the placeholder when the decode fails later; the label keeps the size ShowScaled
        // gave it.
        const auto failed = [this] { ui->label_content->setPixmap(QPixmap()); };
        if (!ShowScaled(info->strText8, QSize(150, 200), failed))
            failed();
    } else {
        ui->label_content->clear();
    }
}

void WeChatContentShow::setWeChatVideoShow(WeChatSMSBase* message)
{
    WhiteStrip(" border-radius:10px;");
    ClearMargins();
    auto* info = static_cast<WeChatSMSInfo*>(message);
    ui->label_content->setMaximumWidth(90);
    const bool received = message->nIsAccept != 0;
    SetSide(received);
    // May run from the decode callback long after this method returns, so the captured message
    // must still exist then.
    const auto still = [this, message] {
        if (message->bIsDeleted)
            ui->checkBox->hide();
        ui->label_content->setMaximumWidth(100);
        ui->label_content->setFixedSize(100, 100);
        ui->label_content->setScaledContents(true);
        ui->label_content->setPixmap(QPixmap(m_strImagePath + QStringLiteral("default_video.png")));
    };
    // With strText8 empty the default picture is shown at once and the file in strText9 is not
    // opened.
    if (info->strText8.isEmpty() || !ShowScaled(info->strText9, QSize(90, 120), still))
        still();
}

void WeChatContentShow::SetWeChatEmjoi(WeChatSMSBase* message)
{
    WhiteStrip("border-radius:0px;");
    ui->label_content->setMaximumWidth(100);
    ui->label_content->setMargin(5);
    ui->label_content->setText(QStringLiteral("[emoji]"));
    ui->label_content->setAlignment(Qt::AlignHCenter);
    const bool received = message->nIsAccept != 0;
    // Passing false keeps the centring set above.
    SetSide(received, false);
    (received ? ui->label_send : ui->label_receive)->clear();
    ui->label_content->setStyleSheet(received ? QStringLiteral("background-color: rgb(224, 223, 228);border-radius:2px;")
                                              : QStringLiteral("background-color: rgb(127,188,255);border-radius:2px;"));
    // Posted last, once the label is fully prepared, so the "[emoji]" text cannot replace a
    // picture that has already arrived.
    CHeadDownload::GetInitance()->PostDownloadWeChatEmojiTask(message, ui->label_content);
}
