/*
 * Shows one account's conversations in a table and the messages of the open one in a scrolling
 * column beside it. Recount keeps a tick state per conversation and two counters, from which the
 * state of the whole list is read. The column is a window on messages stored newest first:
 * m_nFirstShown is the message of its newest row, and m_nPageStart the page last asked for at its
 * old end. LoadDetailTable and LoadNewerPage move the window, with HoldInView before and
 * PlaceHeldRow after, so that the view does not jump.
 */
#include "KVWechatView.h"
#include "ui_KVWechatView.h"

#include "CHeadDownload.h"
#include "CSkin.h"
#include "KVMessageListShowWidget.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "WeChatContentShow.h"
#include "WeChatMessageFlags.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

KVWechatView::KVWechatView(int eraseType, QList<WeChatAccount>& list, QWidget* parent)
    : KVWechatView(eraseType, list, 0, parent)
{
}

// Keeps a pointer into the caller's list, so the list must outlive the view and keep this account
// in place. An index outside the list gives a null m_pAccount and a view without records.
KVWechatView::KVWechatView(int eraseType, QList<WeChatAccount>& list, int index, QWidget* parent)
    : KVRecordTableView(eraseType, parent)
    , ui(new Ui::KVWechatView)
    , m_nAccountIndex(index)
    , m_pAccount(index >= 0 && index < list.size() ? &list[index] : nullptr)
{
    ui->setupUi(this);
    const int count = RecordCount();
    // -1 equals no Qt::CheckState, so the first Recount takes nothing off m_nFull or m_nNone.
    m_vStates.fill(qint8(-1), count);   // not counted yet
    for (int record = 0; record < count; ++record)
        Recount(record);
    Init();
}

KVWechatView::~KVWechatView()
{
    delete ui;
}

void KVWechatView::Init()
{
    m_nPageStart = 0;
    m_nLastPaneMaximum = 0;
    m_vShownRows.clear();
    m_nFirstShown = 0;
    m_strImagePath = gSkin.GetImagePath();
    ui->label_rentou->setPixmap(QPixmap(m_strImagePath + QStringLiteral("avatar_def.png")));
    ui->label_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    ui->label_3->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->label_4->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->widget_4->setStyleSheet(WeChatContentShow::BoxStyle());
    ui->table_Detail->setFocusPolicy(Qt::NoFocus);
    ui->table_Detail->setFrameShape(QFrame::NoFrame);
    ui->table_Detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->roughTWdg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InitMiddleTable();
    InitDetailTable();

    Setup setup;
    setup.headerBox = false;
    setup.scanRule = ScanRuleEveryColumn;
    setup.widgetColumns = {2};
    InitProtocol(ui->roughTWdg, setup);
    // The avatar shows in both features; erase type 0 hides only the box.
    ui->roughTWdg->setColumnHidden(0, false);

    connect(this, &KVRecordTableView::checkCheckSignal, this, &KVWechatView::RelayState);
    connect(ui->table_Detail, &KVStyleScrollArea::signalScrollPoint, this, &KVWechatView::onSliderChanged);
    connect(ui->table_Detail->verticalScrollBar(), &QScrollBar::rangeChanged, this, &KVWechatView::SetScrollBarToDown);
}

void KVWechatView::InitMiddleTable()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    table->clear();
    table->setColumnCount(3);
    table->setRowCount(0);
    table->setColumnHidden(1, true);
    table->verticalHeader()->setVisible(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 60);
    table->setColumnWidth(1, 3);
    table->setColumnWidth(2, 205);
    table->verticalHeader()->setDefaultSectionSize(RowHeight);
    table->horizontalHeader()->setFixedHeight(40);
    table->horizontalHeader()->setVisible(false);
    table->setFrameShape(QFrame::NoFrame);
}

void KVWechatView::InitDetailTable()
{
    // Scoped to the table: its border would frame every label of its cells.
    ui->roughTWdg->setStyleSheet(QStringLiteral(
        "QTableView {color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);"
        "selection-background-color: rgb(229, 242, 255);gridline-color: rgb(238, 238, 238);"
        "border-color: rgb(238, 238, 238);border: 1px solid #eeeeee;}"));
}

WeChatSession* KVWechatView::Session(int record) const
{
    return m_pAccount && record >= 0 && record < m_pAccount->vSession.size() ? m_pAccount->vSession.at(record) : nullptr;
}

// Tries the open conversation first, which spares a search through the records on each scroll
// signal or message tick.
int KVWechatView::RecordOfKey(const QString& key) const
{
    if (m_nCurrentRecord >= 0 && Session(m_nCurrentRecord) && Session(m_nCurrentRecord)->strName == key)
        return m_nCurrentRecord;
    const int count = RecordCount();
    for (int record = 0; record < count; ++record) {
        if (Session(record)->strName == key)
            return record;
    }
    return -1;
}

bool KVWechatView::HasList() const
{
    return m_pAccount != nullptr;
}

int KVWechatView::RecordCount() const
{
    return m_pAccount ? m_pAccount->vSession.size() : 0;
}

// The hidden key in column 1 leads from a row back to its conversation; CellClicked and
// UpdateDetailTable read it.
void KVWechatView::FillRow(int record, int row)
{
    ui->roughTWdg->setItem(row, 1, new QTableWidgetItem(Session(record)->strName));
}

QWidget* KVWechatView::RowWidget(int record, int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    const WeChatSession* session = Session(record);
    auto* cell = new KVMessageListShowWidget(ui->roughTWdg);
    if (record < BatchSize)
        cell->setContentsMargins(5, 0, 4, 0);
    QString name = KVMessageListShowWidget::OneLine(session->strText1);
    if (name.isEmpty())
        name = session->strText2;
    QString time;
    QString preview;
    // The first message is the newest. Only type 1 gives a preview, and an empty conversation
    // leaves time and preview blank.
    if (!session->vWeChatMsgs.isEmpty()) {
        const auto* newest = static_cast<const WeChatSMSInfo*>(session->vWeChatMsgs.first());
        time = newest->strDate;
        if (newest->nMsgType == 1)
            preview = KVMessageListShowWidget::OneLine(newest->strContent);
    }
    cell->setContentShow(name, time, preview);
    return cell;
}

void KVWechatView::DecorateCheckCell(KVStyleTabelWidgetCheckBox* cell, int record)
{
    cell->setAttribute(Qt::WA_TranslucentBackground);
    if (EraseType() == 0)
        cell->SetHideCheckBox();
    cell->SetIconSize(QSize(32, 32));
    cell->SetIcon(m_strImagePath + QStringLiteral("avatar_def.png"));
    CHeadDownload::GetInitance()->PostDownloadWeChatHeadImageTask(Session(record), cell);
}

// Moves the record from the counter of its old state to that of its new one. With 3 messages, 3
// ticked give Checked, 0 Unchecked, and 1 or 2 PartiallyChecked, which is in neither counter. It
// must run after each change of a session's tick flags, or ListState answers from stale counts.
void KVWechatView::Recount(int record)
{
    const WeChatSession* session = Session(record);
    if (!session)
        return;
    int checked = 0;
    for (const WeChatSMSBase* message : session->vWeChatMsgs)
        checked += message->bIsChecked ? 1 : 0;
    // An empty conversation follows its own flag.
    const int count = session->vWeChatMsgs.size();
    Qt::CheckState state = Qt::PartiallyChecked;
    if (count == 0)
        state = session->bIsChecked ? Qt::Checked : Qt::Unchecked;
    else if (checked == count)
        state = Qt::Checked;
    else if (checked == 0)
        state = Qt::Unchecked;
    const Qt::CheckState old = Qt::CheckState(m_vStates.at(record));
    if (old == Qt::Checked)
        --m_nFull;
    else if (old == Qt::Unchecked)
        --m_nNone;
    m_vStates[record] = qint8(state);
    if (state == Qt::Checked)
        ++m_nFull;
    else if (state == Qt::Unchecked)
        ++m_nNone;
}

Qt::CheckState KVWechatView::ConversationState(int record) const
{
    return record >= 0 && record < m_vStates.size() ? Qt::CheckState(m_vStates.at(record)) : Qt::Unchecked;
}

bool KVWechatView::RecordChecked(int record) const
{
    return ConversationState(record) == Qt::Checked;
}

Qt::CheckState KVWechatView::CellState(int record) const
{
    return ConversationState(record);
}

// The session flag is set before Recount because it alone decides the state of a conversation
// without messages. Messages with nID 0 are ticked too but left out of the ids given to
// WeChatMessageFlags::Set.
void KVWechatView::WriteRecordChecked(int record, bool checked)
{
    WeChatSession* session = Session(record);
    if (!session)
        return;
    session->bIsChecked = checked;
    QVector<quint64> ids;
    ids.reserve(session->vWeChatMsgs.size());
    for (WeChatSMSBase* message : session->vWeChatMsgs) {
        message->bIsChecked = checked;
        if (message->nID != 0)
            ids.append(message->nID);
    }
    WeChatMessageFlags::Set(AccountId(), ids, checked);
    Recount(record);
    if (record == m_nCurrentRecord) {
        for (WeChatContentShow* row : m_vShownRows)
            row->setCheckedContent(checked);
    }
}

// 2 is all, 0 none and 1 a mix; an empty list gives 2. Of 3 conversations, one partly ticked and
// two unticked leave m_nFull 0 and m_nNone 2, so the answer is 1.
int KVWechatView::ListState() const
{
    const int count = RecordCount();
    if (count == 0 || m_nFull == count)
        return 2;
    return m_nNone == count ? 0 : 1;
}

void KVWechatView::RelayState(int check)
{
    emit checkCheckSignal(check, m_nAccountIndex);
}

void KVWechatView::LoadStartData()
{
    if (ui->roughTWdg->rowCount() > 0)
        return;
    KVRecordTableView::LoadStartData();
    if (RecordCount() == 0)
        return;
    // Making a cell current from code is no click in Qt, so the conversation is opened by a direct
    // call.
    ui->roughTWdg->setCurrentCell(0, 2);
    UpdateDetailTable(0);
}

void KVWechatView::CellClicked(int row, int column)
{
    Q_UNUSED(column)
    const QTableWidgetItem* item = ui->roughTWdg->item(row, 1);
    if (item && item->text() != m_strCurrentKey)
        UpdateDetailTable(row);
}

void KVWechatView::receiveLeftCheckBoxState(bool checked)
{
    if (ui->roughTWdg->rowCount() == 0)
        return;
    KVRecordTableView::receiveLeftCheckBoxState(checked);
}

void KVWechatView::receiveLeftCheckBoxState(bool checked, int indexId)
{
    if (indexId == m_nAccountIndex)
        receiveLeftCheckBoxState(checked);
}

// Needs the message's flag to be changed already, as it recounts from the flags. One ticked
// message of 3 is enough to set the session flag, with the box partly ticked.
void KVWechatView::checkSingleContentCheckBox(QString key)
{
    const int record = RecordOfKey(key);
    WeChatSession* session = Session(record);
    if (!session)
        return;
    Recount(record);
    const Qt::CheckState state = ConversationState(record);
    session->bIsChecked = state != Qt::Unchecked;
    if (KVStyleTabelWidgetCheckBox* cell = CheckCell(RowOfRecord(record)))
        cell->setCheckState(state);
    checkTitleCheckBox();
}

void KVWechatView::UpdateDetailTable(int row)
{
    const QTableWidgetItem* item = ui->roughTWdg->item(row, 1);
    if (!item)
        return;
    m_strCurrentKey = item->text();
    const int record = RecordOfKey(m_strCurrentKey);
    WeChatSession* session = Session(record);
    if (!session || (session->strText1.isEmpty() && session->strText2.isEmpty()))
        return;
    m_nCurrentRecord = record;
    QFont font(QStringLiteral("Avenir"));
    font.setPixelSize(12);
    ui->label_3->setStyleSheet(QStringLiteral("color: #484848;"));
    ui->label_3->setFont(font);
    const QString title = KVMessageListShowWidget::OneLine(session->strText1);
    const QFontMetrics metrics(font);
    ui->label_3->setText(metrics.horizontalAdvance(title) >= 160 ? metrics.elidedText(title, Qt::ElideRight, 150)
                                                                 : title);
    // A start of 0 makes LoadDetailTable empty the column first.
    m_nPageStart = 0;
    LoadDetailTable(session);
}

void KVWechatView::ClearDetail()
{
    QLayout* column = ui->verticalLayout_5;
    ReleaseRows(0, m_vShownRows.size());
    m_nFirstShown = 0;
    m_pHeldRow = nullptr;
    while (QLayoutItem* rest = column->takeAt(0))
        delete rest;
    // The stretch that keeps a short column at the top.
    QLayout* pane = ui->verticalLayout_4;
    // A stretch left here would pile up with each short conversation opened.
    while (pane->count() > 1)
        delete pane->takeAt(pane->count() - 1);
}

// Callers place the row in both the layout, oldest on top, and m_vShownRows, newest first; the two
// must hold the same rows.
WeChatContentShow* KVWechatView::MakeRow(WeChatSession* session, int message)
{
    WeChatSMSBase* record = session->vWeChatMsgs.at(message);
    auto* row = new WeChatContentShow(record, this, session->strName, ui->widget_4);
    row->SetDate(record->strDate);
    row->ShowMessage();
    // Shown now, not later by the layout, so that it counts when placed.
    row->show();
    return row;
}

// Leaves m_nFirstShown alone, so a caller that drops rows from the front must raise it by as many.
// The rows are deleted at once; m_pHeldRow, a QPointer, turns null if its row is among them.
void KVWechatView::ReleaseRows(int first, int end)
{
    for (int i = end - 1; i >= first; --i) {
        ui->verticalLayout_5->removeWidget(m_vShownRows.at(i));
        delete m_vShownRows.at(i);
    }
    m_vShownRows.remove(first, end - first);
}

// Adds the page at m_nPageStart above the shown rows. With 45 messages the starts 0, 20 and 40
// give [0, 20), [20, 40) and [40, 45); fewer than 20 messages are all taken at once.
void KVWechatView::LoadDetailTable(WeChatSession* session)
{
    const int count = session->vWeChatMsgs.size();
    if (m_nPageStart == 0)
        ClearDetail();
    int first = m_nPageStart;
    int end = qMin(m_nPageStart + PageSize, count);
    const bool shortColumn = count < PageSize;
    if (shortColumn) {
        first = 0;
        end = count;
    }
    // The row now at the top stays where the user sees it.
    if (!m_vShownRows.isEmpty() && first < end)
        HoldInView(m_vShownRows.last());
    for (int i = first; i < end; ++i) {
        WeChatContentShow* row = MakeRow(session, i);
        m_vShownRows.append(row);
        ui->verticalLayout_5->insertWidget(0, row);
    }
    // The newest page is now the farthest from the view.
    if (m_vShownRows.size() > MaxShownPages * PageSize) {
        // With 100 messages, the page at 60 makes 80 rows: the 20 newest go and m_nFirstShown
        // becomes 20. The held row was the oldest before the load, so it stays.
        ReleaseRows(0, PageSize);
        m_nFirstShown += PageSize;
    }
    if (shortColumn)
        ui->verticalLayout_4->addStretch();
    if (m_pHeldRow)
        PlaceHeldRow();
}

void KVWechatView::LoadNewerPage(WeChatSession* session)
{
    if (m_nFirstShown <= 0 || m_vShownRows.isEmpty())
        return;
    HoldInView(m_vShownRows.first());
    const int first = qMax(0, m_nFirstShown - PageSize);
    QVector<WeChatContentShow*> rows;
    rows.reserve(m_nFirstShown - first);
    // Oldest first, so that the newest message ends at the bottom.
    for (int i = m_nFirstShown - 1; i >= first; --i) {
        WeChatContentShow* row = MakeRow(session, i);
        ui->verticalLayout_5->addWidget(row);
        rows.prepend(row);
    }
    m_vShownRows = rows + m_vShownRows;
    m_nFirstShown = first;
    // The oldest page is now the farthest from the view.
    const int oldestPage = (m_nFirstShown + m_vShownRows.size() - 1) / PageSize * PageSize;
    // The last page may be short, so its start is computed. With 70 messages and 20 to 69 shown,
    // adding 0 to 19 makes 70 rows; oldestPage is 69 / 20 * 20 = 60, and 10 rows go.
    if (m_vShownRows.size() > MaxShownPages * PageSize)
        ReleaseRows(oldestPage - m_nFirstShown, m_vShownRows.size());
    // Now 40 in that case, so the next scroll to the top asks for the page at 60 again.
    m_nPageStart = (m_nFirstShown + m_vShownRows.size() - 1) / PageSize * PageSize;
    PlaceHeldRow();
}

// Stores the row's distance from the top edge of the view. It must run before rows are added or
// removed, while the old layout still holds.
void KVWechatView::HoldInView(WeChatContentShow* row)
{
    m_pHeldRow = row;
    m_nHeldOffset = row->mapTo(ui->table_Detail->widget(), QPoint()).y() - ui->table_Detail->verticalScrollBar()->value();
}

// A row held at content position 0 with scroll value 0 has offset 0; when 900 px of rows come in
// above it, it moves to 900 and the bar is set to 900. Meanwhile m_bPlacing makes onSliderChanged
// and SetScrollBarToDown ignore the signals this sets off.
void KVWechatView::PlaceHeldRow()
{
    // Lay the column out now, so that the held row's new place is known.
    m_bPlacing = true;
    ui->verticalLayout_5->activate();
    ui->verticalLayout_4->activate();
    // Sent, not posted, so that the scroll area updates its range now. setValue clamps to the
    // range, and an old one could stop short of the row's place.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(ui->table_Detail, &request);
    QScrollBar* bar = ui->table_Detail->verticalScrollBar();
    if (m_pHeldRow)
        bar->setValue(m_pHeldRow->mapTo(ui->table_Detail->widget(), QPoint()).y() - m_nHeldOffset);
    m_nLastPaneMaximum = bar->maximum();
    m_pHeldRow = nullptr;
    m_bPlacing = false;
}

// A dy of 0 asks for an older page; a negative one only checks whether the bottom is reached while
// newer messages are released.
void KVWechatView::onSliderChanged(int dx, int dy)
{
    Q_UNUSED(dx)
    if (m_bPlacing)
        return;
    const int record = RecordOfKey(m_strCurrentKey);
    WeChatSession* session = Session(record);
    if (!session || session->strName.isEmpty())
        return;
    if (dy < 0) {
        // At the bottom with newer messages released: they come back.
        const QScrollBar* bar = ui->table_Detail->verticalScrollBar();
        if (m_nFirstShown > 0 && bar->value() >= bar->maximum())
            LoadNewerPage(session);
        return;
    }
    m_nPageStart += PageSize;
    // A start equal to the count passes: with 40 messages, 40 gives the empty range [40, 40) and
    // no row is added.
    if (m_nPageStart <= session->vWeChatMsgs.size() && dy == 0)
        LoadDetailTable(session);
}

void KVWechatView::SetScrollBarToDown()
{
    if (m_bPlacing)
        return;
    QScrollBar* bar = ui->table_Detail->verticalScrollBar();
    const int maximum = bar->maximum();
    // A conversation just opened shows its newest messages; later changes of
    // the range (pages placed by PlaceHeldRow, pictures arriving) keep the view.
    if (m_nPageStart == 0 && m_nFirstShown == 0)
        bar->setValue(maximum);
    m_nLastPaneMaximum = maximum;
}
