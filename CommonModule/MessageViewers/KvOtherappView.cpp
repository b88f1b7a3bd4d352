/*
 * Shows the conversations of one messaging app in a table and the open one in a chat pane. A click
 * leads through UpdateDetailTable to ShowConversation, which copies the record into m_shown and
 * has AddMsgToTableDetail put its first page in the pane. Scrolling moves m_nShowIndex on by a
 * page and adds older messages above. The pane calls MakeBubbles for each page, again when it
 * rebuilds a released one, so m_shown must stay the conversation whose pages the pane holds.
 */
#include "KvOtherappView.h"
#include "ui_KvOtherappView.h"

#include "CSkin.h"
#include "KVChatPane.h"
#include "KVMessageListShowWidget.h"
#include "KVRecordTableLook.h"
#include "MyMessageControl.h"
#include "ScanIsOverFlag.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {
// LINE content types shown as media, and those never shown as text.
bool isLineMedia(int type)
{
    return type == 1 || type == 2 || type == 3 || type == 13;
}

bool isLineWithoutText(int type)
{
    return isLineMedia(type) || type == 17 || type == 106;
}
} // namespace

KvOtherappView::KvOtherappView(int appType, int eraseType, QList<OTHER_APP>* list, QWidget* parent)
    : KVRecordListTable<OTHER_APP>(eraseType, list, parent)
    , ui(new Ui::KvWhatsappView)
    , m_nAppType(appType)
{
    ui->setupUi(this);
    Init();
    switch (appType) {
    case Kik: ui->label_4->setText(tr("Kik")); break;
    case Line: ui->label_4->setText(tr("Line")); break;
    case Viber: ui->label_4->setText(tr("Viber")); break;
    case WhatsApp: ui->label_4->setText(tr("WhatsApp")); break;
    default: break;
    }
}

KvOtherappView::~KvOtherappView()
{
    delete ui;
}

void KvOtherappView::Init()
{
    m_strImagePath = gSkin.GetImagePath();
    ui->table_Detail->setFocusPolicy(Qt::NoFocus);
    ui->table_Detail->setFrameShape(QFrame::NoFrame);
    ui->table_Detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->label_rentou->setPixmap(QPixmap(m_strImagePath + QStringLiteral("avatar_def.png")));
    ui->label_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    ui->label_3->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->label_4->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    // The pane must exist before the signals are connected, since SetScrollBar uses m_pPane
    // without a test. As a child of the view it is deleted with it.
    m_pPane = new KVChatPane(ui->table_Detail, ui->verticalLayout_5,
                             [this](int first, int end, QWidget* parent) { return MakeBubbles(first, end, parent); },
                             this);
    SetTable_Rough();
    connect(ui->table_Detail, &KVStyleScrollArea::signalScrollPoint, this, &KvOtherappView::onSliderChanged);
    connect(ui->table_Detail->verticalScrollBar(), &QScrollBar::rangeChanged, this, &KvOtherappView::SetScrollBar);
}

void KvOtherappView::SetTable_Rough()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    table->clear();
    KVRecordTableLook::SetColumns(table, {60, -1, -1});
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setFixedHeight(40);
    table->setFont(QFont(QStringLiteral("Avenir"), 12));
    table->setIconSize(QSize(32, 32));
    table->verticalHeader()->setDefaultSectionSize(44);
    table->horizontalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(KVChatPane::TableStyle());
    Setup setup;
    setup.headerBox = false;
    setup.scanRule = ScanRuleEveryColumn;
    setup.widgetColumns = {2};
    InitProtocol(table, setup);
}

// The id text in column 1 is what CellClicked compares to see whether a row is already open.
void KvOtherappView::InsertItemToTable(const OTHER_APP& app, int row)
{
    auto* id = new QTableWidgetItem(QString::number(app.nID, 10));
    id->setTextAlignment(Qt::AlignCenter);
    ui->roughTWdg->setItem(row, 1, id);
}

QWidget* KvOtherappView::RowWidget(int record, int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    const OTHER_APP& app = m_pList->at(record);
    const QString name = KVMessageListShowWidget::OneLine(app.strName.isEmpty() ? app.strUserID : app.strName);
    QString date;
    QString text;
    if (!app.vMessage.isEmpty()) {
        date = app.vMessage.first().strDate;
        text = KVMessageListShowWidget::OneLine(app.vMessage.first().strText);
    }
    auto* cell = new KVMessageListShowWidget(ui->roughTWdg);
    cell->setContentShow(name, date, text);
    return cell;
}

void KvOtherappView::LoadStartData()
{
    KVRecordListTable<OTHER_APP>::LoadStartData();
    UpdateFirstData();
    // Row 0 is made current because onSliderChanged loads more only when the current row is the
    // shown record.
    ui->roughTWdg->setCurrentCell(0, 2);
}

void KvOtherappView::CellClicked(int row, int column)
{
    Q_UNUSED(column)
    QTableWidgetItem* id = ui->roughTWdg->item(row, 1);
    if (!id || !IsFilled(row) || id->text() == m_strCurrentID)
        return;
    // The row number goes on as the index into m_pList, so the table must keep the order of the
    // list.
    UpdateDetailTable(row);
}

// Ignored until ScanIsOverFlag is set. The state goes out as 2 for all or 0 for none.
void KvOtherappView::receiveLeftCheckBoxState(bool check)
{
    if (!ScanIsOverFlag)
        return;
    SetAllChecked(check);
    emit checkCheckSignal(check ? 2 : 0);
}

void KvOtherappView::UpdateDetailTable(int record)
{
    m_strCurrentID = ui->roughTWdg->item(record, 1)->text();
    ShowConversation(record);
    ui->label_3->setStyleSheet(QStringLiteral("color: #787878;"));
}

void KvOtherappView::UpdateFirstData()
{
    if (!m_pList || m_pList->isEmpty())
        return;
    ShowConversation(0);
}

void KvOtherappView::ShowConversation(int record)
{
    m_nShownRecord = record;
    m_shown = m_pList->at(record);
    // A start of 0 makes AddMsgToTableDetail clear the pane, so it must be set before the call, as
    // must m_shown, which MakeBubbles reads.
    m_nShowIndex = 0;
    AddMsgToTableDetail();
    QFont font(QStringLiteral("Avenir"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(12);
    ui->label_3->setFont(font);
    ui->label_3->setText(KVRecordTableLook::Elided(font, m_shown.strName + QLatin1Char(' ') + m_shown.strUserID, 210));
}

void KvOtherappView::AddMsgToTableDetail()
{
    if (m_nShowIndex == 0)
        m_pPane->Clear();
    // With 45 messages, the indexes 0, 20 and 40 give [0, 20), [20, 40) and [40, 45). An index
    // equal to the count gives an empty range, for which AddPage adds nothing.
    const QPair<int, int> range = KVChatPane::PageRange(m_shown.vMessage.size(), m_nShowIndex);
    m_pPane->AddPage(range.first, range.second);
}

// Walks from newer to older messages, as the pane puts each bubble above those made before. It
// reads only m_shown, the app type and the erase type, so a released page can be built again the
// same way.
QList<MyMessageControl*> KvOtherappView::MakeBubbles(int first, int end, QWidget* parent) const
{
    QList<MyMessageControl*> bubbles;
    const bool line = m_nAppType == Line;
    const QString eraseType = QString::number(EraseType());
    for (int index = first; index < end; ++index) {
        const OTHER_APP_INFO& message = m_shown.vMessage.at(index);
        const QString sent = message.bIsSent ? QStringLiteral("1") : QStringLiteral("0");
        // Makes a bubble only when called, so a message with nothing to show adds no widget, and
        // one with an attachment and a text adds two, the text above.
        const auto bubble = [&]() {
            auto* made = new MyMessageControl(message, parent);
            made->SetDate(message.strDate);
            bubbles << made;
            return made;
        };
        // nType counts for Line alone. Type 13 falls to the default case, as isLineMedia lets only
        // 1, 2, 3 and 13 in.
        if (line && isLineMedia(message.nType)) {
            MyMessageControl* media = bubble();
            switch (message.nType) {
            case 1: media->SetSmsImage(message.strText1, sent, false, 1); break;
            case 2: media->setVideoShow(sent, eraseType); break;
            case 3: media->setVoiceShow(sent, eraseType); break;
            default: media->setBusinessCard(sent, eraseType); break;
            }
        }
        if (message.bHasAttachment)
            bubble()->SetSmsImage(message.stAttachment.strFilePath, sent, false, 1);
        // A Line message of type 17 or 106 without an attachment therefore gives no bubble at all.
        if (!message.strText.isEmpty() && !(line && isLineWithoutText(message.nType)))
            bubble()->SetWhatsAppTextData(message.strText, message.bIsSent, false);
    }
    return bubbles;
}

void KvOtherappView::onSliderChanged(int x, int y)
{
    Q_UNUSED(x)
    if (y < 0)
        return;
    const int row = ui->roughTWdg->currentRow();
    // Pages come only from the conversation in the pane.
    if (row < 0 || !ui->roughTWdg->item(row, 1) || row != m_nShownRecord)
        return;
    m_nShowIndex += KVChatPane::PageSize;
    if (m_nShowIndex <= m_shown.vMessage.size() && y == 0)
        AddMsgToTableDetail();
}

void KvOtherappView::SetScrollBar()
{
    // After the first page the view is held in place; on a freshly opened conversation it goes to
    // the newest message.
    m_pPane->FollowRange(m_nShowIndex != 0);
}

QVector<MyMessageControl*> KvOtherappView::Bubbles() const
{
    return m_pPane->Bubbles();
}
