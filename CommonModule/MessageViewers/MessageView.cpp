/*
 * Keeps two views in step: the conversation table, whose rows carry the session id in column 1,
 * and the bubble pane, which draws from the copy in m_shown. A click, or the first showing of the
 * viewer, goes through ShowConversation, which stores that copy, sets the offset back to 0 and has
 * LoadDetailTable add a page. The pane then calls MakeBubbles for a range of message indexes.
 * Scrolling moves m_nMsgOffset on and adds pages from the same copy, so m_shown, m_nShownRecord
 * and m_nMsgOffset must change together.
 */
#include "MessageView.h"
#include "ui_MessageView.h"

#include "CSkin.h"
#include "KVChatPane.h"
#include "KVMessageListShowWidget.h"
#include "KVPlainToolTip.h"
#include "KVRecordTableLook.h"
#include "KVStyleCheckBoxDH.h"
#include "MyMessageControl.h"

#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QTimer>

namespace {
QFont nameFont(int weight)
{
    QFont font(QStringLiteral("Avenir"));
    // A pixel size, unlike a point size, does not vary with the screen's dots per inch.
    font.setPixelSize(15);
    font.setWeight(weight);
    return font;
}
} // namespace

MessageView::MessageView(int eraseType, QList<SMS_SESSION>* list, QWidget* parent)
    : KVRecordListTable<SMS_SESSION>(eraseType, list, parent)
    , ui(new Ui::MessageView)
{
    ui->setupUi(this);
    InitCtrl();
}

MessageView::~MessageView()
{
    // The form object is no QObject, so the parent-child tree does not free it.
    delete ui;
}

// The order matters: the image path is read before the avatars are loaded from it, and the pane
// exists before InitMiddleTable connects the scroll signals whose slots use it.
void MessageView::InitCtrl()
{
    KVStyleTableWidget* table = ui->table_Rough;
    table->clear();
    m_strImagePath = gSkin.GetImagePath();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(KVChatPane::TableStyle());
    table->setIconSize(QSize(32, 32));

    ui->label_6->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    ui->label_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->table_Detail->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    const QColor grey = gSkin.GetColorStyle(CSkin::ColorStyle(1));
    // The casts give the braced list one element type; if the labels' classes differed, the loop
    // could not deduce one.
    for (QWidget* label : {static_cast<QWidget*>(ui->label_6), static_cast<QWidget*>(ui->label),
                           static_cast<QWidget*>(ui->label_2)}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, grey);
        label->setPalette(palette);
    }
    QPalette palette = ui->table_Detail->palette();
    palette.setColor(QPalette::Text, grey);
    ui->table_Detail->setPalette(palette);

    ui->table_Detail->setFocusPolicy(Qt::NoFocus);
    ui->table_Detail->setFrameShape(QFrame::NoFrame);
    ui->table_Detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->label_rentou->setPixmap(QPixmap(m_strImagePath + QStringLiteral("avatar_def.png")));
    // The pane calls this back with a range of indexes into m_shown, so m_shown must hold the
    // conversation before a page is added.
    m_pPane = new KVChatPane(ui->table_Detail, ui->verticalLayout_5,
                             [this](int first, int end, QWidget* parent) { return MakeBubbles(first, end, parent); },
                             this);
    InitMiddleTable();
}

void MessageView::InitMiddleTable()
{
    KVStyleTableWidget* table = ui->table_Rough;
    KVRecordTableLook::SetColumns(table, {28, -1, 40, -1});
    table->horizontalHeader()->hide();
    table->setFocusPolicy(Qt::NoFocus);
    table->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    table->verticalHeader()->setDefaultSectionSize(56);
    table->setShowGrid(true);
    // The avatar of every filled row, computed when painted.
    const QIcon avatar(m_strImagePath + QStringLiteral("avatar_def.png"));
    // The lambda holds the icon by value, so it outlives this method and the picture is loaded
    // once for all rows. Rows that are not filled yet show no avatar.
    table->SetCellDataFactory(2, [this, avatar](int row, int role) -> QVariant {
        if (!IsFilled(row))
            return QVariant();
        if (role == Qt::DecorationRole)
            return avatar;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        return QVariant();
    });

    Setup setup;
    setup.scanRule = ScanRuleEveryColumn;
    setup.widgetColumns = {3};
    InitProtocol(table, setup);
    // No header row: the whole-list tick comes from the page only.
    HeaderBox()->hide();

    connect(ui->table_Detail, &KVStyleScrollArea::signalScrollPoint, this, &MessageView::onSliderChanged);
    connect(ui->table_Detail->verticalScrollBar(), &QScrollBar::rangeChanged, this, &MessageView::SetScrollBar);
}

void MessageView::InsertItemToTable(const SMS_SESSION& session, int row)
{
    // The id text is what CellClicked compares to tell conversations apart; without this item a
    // click on the row does nothing.
    ui->table_Rough->setItem(row, 1, new QTableWidgetItem(QString::number(session.nID, 10)));
}

// Column 3 is the only one registered in widgetColumns, so the column needs no check here. The row
// shows the contact name or, when that is empty, the address, with runs of white space and line
// breaks folded into single spaces.
QWidget* MessageView::RowWidget(int record, int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    const SMS_SESSION& session = m_pList->at(record);
    const QString name = (session.strContactName.isEmpty() ? session.strAddress : session.strContactName).simplified();
    QString date;
    QString text;
    // A conversation without messages keeps an empty date and text instead of reading a first
    // element that does not exist.
    if (!session.obLMessage.isEmpty()) {
        date = session.obLMessage.first().strDate;
        text = KVMessageListShowWidget::OneLine(session.obLMessage.first().strText);
    }
    auto* cell = new KVMessageListShowWidget(ui->table_Rough);
    cell->setContentShow(KVRecordTableLook::Elided(nameFont(QFont::Normal), name, 150), date, text);
    return cell;
}

void MessageView::LoadStartData()
{
    if (!m_pList || m_pList->isEmpty())
        return;
    KVRecordListTable<SMS_SESSION>::LoadStartData();
    // onSliderChanged compares the current row with the shown one; without a current row the first
    // conversation would get no older pages by scrolling.
    ui->table_Rough->setCurrentCell(0, 2);
    // The flag outlives this call: if the viewer is still hidden, showEvent queues the first fill
    // later. Should both places queue it, the second run finds the flag cleared and returns.
    m_bFirstPending = true;
    if (isVisible())
        QTimer::singleShot(0, this, &MessageView::ShowFirstConversation);
}

void MessageView::showEvent(QShowEvent* event)
{
    KVRecordListTable<SMS_SESSION>::showEvent(event);
    // After the slot that showed the viewer, in a turn of its own.
    if (m_bFirstPending)
        QTimer::singleShot(0, this, &MessageView::ShowFirstConversation);
}

void MessageView::ShowFirstConversation()
{
    // If the viewer was hidden again before the timer fired, the flag stays set and the next
    // showEvent tries once more.
    if (!m_bFirstPending || !isVisible())
        return;
    m_bFirstPending = false;
    if (!m_pList || m_pList->isEmpty())
        return;
    ShowConversation(0, true);
    emit conversationShown();
}

void MessageView::CellClicked(int row, int column)
{
    Q_UNUSED(column)
    QTableWidgetItem* id = ui->table_Rough->item(row, 1);
    // A repeated click on the same conversation is ignored, which keeps the older pages already
    // loaded.
    if (!id || !IsFilled(row) || id->text() == m_strCurrentId)
        return;
    m_strCurrentId = id->text();
    // A click that comes before the queued first fill cancels it; otherwise the fill would replace
    // the clicked conversation with row 0.
    m_bFirstPending = false;
    ShowConversation(row, false);
}

void MessageView::ShowConversation(int record, bool firstFill)
{
    m_nShownRecord = record;
    // Later pages are built from this copy, so their indexes stay valid even if the list changes
    // meanwhile.
    m_shown = m_pList->at(record);
    // Offset 0 also tells LoadDetailTable to clear the previous conversation's bubbles.
    m_nMsgOffset = 0;
    LoadDetailTable();

    QPalette palette = ui->label->palette();
    palette.setColor(QPalette::WindowText, QColor(241, 105, 45));
    ui->label->setPalette(palette);
    const bool address = m_shown.strContactName.isEmpty();
    const QString text = address ? m_shown.strAddress : m_shown.strContactName;
    if (text.isEmpty()) {
        ui->label->setText(QString());
        return;
    }
    // Bold is used only when the automatic first fill has to show an address; a contact name, or a
    // conversation opened by a click, gets the normal weight.
    const QFont font = nameFont(firstFill && address ? QFont::Bold : QFont::Normal);
    ui->label->setFont(font);
    // The text is measured with the very font the label uses, since bold letters run wider. The
    // tooltip keeps the full text.
    ui->label->setText(KVRecordTableLook::Elided(font, text, 180));
    ui->label->setToolTip(KVPlainToolTip::Text(text));
}

void MessageView::LoadDetailTable()
{
    ui->label_2->setText(tr("Text Messages"));
    // Only the first page empties the pane; older pages join the bubbles already there.
    if (m_nMsgOffset == 0)
        m_pPane->Clear();
    const QPair<int, int> range = KVChatPane::PageRange(m_shown.obLMessage.size(), m_nMsgOffset);
    m_pPane->AddPage(range.first, range.second);
}

// One message can give several bubbles or none: each attachment gets its own, then the text
// follows if there is one. Two pictures with a text make three bubbles, while a message with
// neither is left out, so the number of bubbles need not equal end - first.
QList<MyMessageControl*> MessageView::MakeBubbles(int first, int end, QWidget* parent) const
{
    QList<MyMessageControl*> bubbles;
    for (int index = first; index < end; ++index) {
        const SMS_MESSAGE& message = m_shown.obLMessage.at(index);
        const QString sent = message.bIsSent ? QStringLiteral("1") : QStringLiteral("0");
        for (int k = 0; k < message.obLAttachment.size(); ++k) {
            auto* bubble = new MyMessageControl(message, parent);
            // Only the first attachment carries the date; with two pictures the second gets an
            // empty date row.
            bubble->SetDate(k == 0 ? message.strDate : QString());
            bubble->SetSmsImage(message.obLAttachment.at(k).strFilePath, sent, false, 1);
            bubbles << bubble;
        }
        if (!message.strText.isEmpty()) {
            auto* bubble = new MyMessageControl(message, parent);
            bubble->SetDate(message.strDate);
            bubble->SetSMSTextData(message.strText, sent, false, 0);
            bubbles << bubble;
        }
    }
    return bubbles;
}

void MessageView::onSliderChanged(int x, int y)
{
    Q_UNUSED(x)
    if (y < 0)
        return;
    const int row = ui->table_Rough->currentRow();
    QTableWidgetItem* id = row >= 0 ? ui->table_Rough->item(row, 1) : nullptr;
    // Pages come only from the conversation in the pane.
    if (!id || row != m_nShownRecord)
        return;
    m_strCurrentId = id->text();
    if (m_shown.strAddress.isEmpty())
        return;
    m_nMsgOffset += KVChatPane::PageSize;
    if (y == 0 && m_shown.obLMessage.size() >= m_nMsgOffset)
        LoadDetailTable();
}

void MessageView::SetScrollBar()
{
    // The argument is false while the offset is 0, which lets the pane tell the first fill of a
    // conversation from later growth.
    m_pPane->FollowRange(m_nMsgOffset != 0);
}

QVector<MyMessageControl*> MessageView::Bubbles() const
{
    return m_pPane->Bubbles();
}
