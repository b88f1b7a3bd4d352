/*
 * Lists calendar events in a table and shows the title of one event in a pane beside it. Setup
 * runs from the constructor through InitCtrl, InitMiddleTable and InitHead, and registers the
 * click slot with the base protocol. LoadStartData fills the pane from the first record, and later
 * clicks refill it through UpdateDetailForClicked; both end in ShowDetail. Column widths live in
 * m_vecColumnWidths, which AfterBatch replaces and FitColumns applies again at each resize of the
 * viewport. Tool tip events are taken over in event() and answered with wrapped cell text.
 */
#include "CallendarView.h"
#include "ui_CallendarView.h"

#include "CSkin.h"
#include "KVLineDelegate.h"
#include "KVPlainToolTip.h"
#include "KVRecordTableLook.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace {
// Used both as the width at which ChangeStr breaks a line and as the limit above which ShowCellTip
// takes kWideTipWidth for the tip's width.
const int kTipLineWidth = 392;
const int kWideTipWidth = 492;
const int kTitleWidth = 60;
} // namespace

QString ChangeStr(const QString& text)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Segoe UI"), 9));
    QString result;
    QString line;
    // The line is measured again after each character, and the one that crosses the limit stays on
    // it. What remains is appended without a line break, so a short text comes back unchanged and
    // an empty one stays empty.
    for (const QChar c : text) {
        line += c;
        if (metrics.horizontalAdvance(line) > kTipLineWidth) {
            result += line + QLatin1Char('\n');
            line.clear();
        }
    }
    return result + line;
}

CallendarView::CallendarView(int eraseType, QList<CALENDAR>* list, QWidget* parent)
    : KVRecordListTable<CALENDAR>(eraseType, list, parent)
    , ui(new Ui::CallendarView)
{
    ui->setupUi(this);
    InitCtrl();
}

CallendarView::~CallendarView()
{
    delete ui;
}

void CallendarView::InitCtrl()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    table->clear();
    m_strImagePath = gSkin.GetImagePath();
    table->setAlternatingRowColors(true);
    table->setStyleSheet(QStringLiteral(
        "#roughTWdg{background-color:rgb(255,255,255);alternate-background-color:rgb(245,245,245);"
        "color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);selection-background-color: rgb(229, 242, 255);"
        "gridline-color: rgb(255,255,255);border-color: rgb(238, 238, 238);border-bottom:none;border-top:none;"
        "border-left:none;border-right: 1px solid #eeeeee;}"));
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    InitMiddleTable();
    // Resize events of the visible cell area go to the viewport, not to this widget, so
    // eventFilter needs this to see them.
    table->viewport()->installEventFilter(this);
    const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(6));
    // A braced list in a range-for needs one element type, hence the casts to QLabel*. The font
    // given to label_2 here is also the one ShowDetail measures with.
    for (QLabel* label : {ui->label, ui->label_2, static_cast<QLabel*>(ui->label_3), static_cast<QLabel*>(ui->label_4)})
        label->setFont(font);
    ui->label_4->setMargin(5);
    ui->label_4->SetPaddingWidth(10);
}

void CallendarView::InitMiddleTable()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    KVRecordTableLook::SetColumns(table, {60, 90, 80, 80, 80, -1});
    table->setFocusPolicy(Qt::NoFocus);
    table->setFont(KVRecordTableLook::TableFont());
    table->setItemDelegate(new KVLineDelegate(table));
    InitHead();
    Setup setup;
    // Setup stores its own slot pointer type, so the pointer to this class's slot is converted. It
    // must be set before InitProtocol receives the setup.
    setup.cellClickSlot = static_cast<Setup::CellSlot>(&CallendarView::UpdateDetailForClicked);
    InitProtocol(table, setup);
    KVRecordTableLook::FixSections(table, 0, 5);
}

void CallendarView::InitHead()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    table->setHorizontalHeaderLabels({QString(), QString(), tr("Title"), tr("Location"), tr("Start"), tr("End")});
    table->horizontalHeader()->setFont(gSkin.GetFontStyle(CSkin::FontStyle(7)));
    table->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section {color: #616c72;background-color: transparent;border: 0px solid #eeeeee;"
        "border-width: 0px 0px 1px 0px;border-color: #e8e8e8;}"));
    table->verticalHeader()->setDefaultSectionSize(40);
}

void CallendarView::LoadStartData()
{
    // The base loads first; the pane is filled afterwards from the list itself, not from a table
    // row.
    KVRecordListTable<CALENDAR>::LoadStartData();
    LoadFirstData();
}

void CallendarView::InsertItemToTable(const CALENDAR& event, int row)
{
    KVStyleTableWidget* table = ui->roughTWdg;
    const QString texts[] = {QString::number(event.nID, 10), event.strTitle, event.strLocation, event.strStartDate,
                             event.strEndDate};
    // Text i goes to column i + 1, so the id lands in column 1 and column 0 is not written here.
    // Index 2 is the location, the one text aligned left.
    for (int i = 0; i < 5; ++i) {
        auto* item = new QTableWidgetItem(texts[i]);
        item->setTextAlignment(i == 2 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter));
        table->setItem(row, i + 1, item);
    }
}

void CallendarView::AfterBatch()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    // Start and End are given the room of their times.
    m_vecColumnWidths = {80, 80, 130, 130};
    // The new widths are applied at once, as no resize need follow a batch. They stay in the
    // member, so later resizes use 130 px for Start and End instead of the initial 80.
    FitColumns();
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
}

void CallendarView::FitColumns()
{
    KVRecordTableLook::FitColumnsToRoom(ui->roughTWdg, 2, m_vecColumnWidths);
}

bool CallendarView::eventFilter(QObject* object, QEvent* event)
{
    if (object == ui->roughTWdg->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    // The resize is only observed: the event still goes to the base, whose result decides whether
    // it is filtered out.
    return KVRecordListTable<CALENDAR>::eventFilter(object, event);
}

void CallendarView::LoadFirstData()
{
    // With no list or an empty one the pane keeps what it showed before.
    if (m_pList && !m_pList->isEmpty())
        ShowDetail(m_pList->first());
}

// The cell arguments are ignored; the row comes from the table's current item.
void CallendarView::UpdateDetailForClicked(int, int)
{
    KVStyleTableWidget* table = ui->roughTWdg;
    if (!table->currentItem())
        return;
    const int row = table->currentRow();
    // A row counts only if its id cell exists and its record index lies from 0 to RecordCount() -
    // 1, because at() below requires a valid index.
    if (!table->item(row, 1) || RecordOfRow(row) < 0 || RecordOfRow(row) >= RecordCount())
        return;
    // The row's own event, also when several share an id.
    ShowDetail(m_pList->at(RecordOfRow(row)));
}

void CallendarView::ShowDetail(const CALENDAR& event)
{
    // The narrow label gets the title cut to 60 px in its own font, while label_4 receives the
    // whole title.
    ui->label_2->setText(KVRecordTableLook::Elided(ui->label_2->font(), event.strTitle, kTitleWidth));
    ui->label_4->SetContent(event.strTitle);
}

bool CallendarView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return KVRecordListTable<CALENDAR>::event(event);
    // The event type was checked above, so the cast to QHelpEvent holds. The event counts as
    // handled even when no tip is shown, and the base does not see it.
    ShowCellTip(static_cast<QHelpEvent*>(event)->globalPos());
    return true;
}

// The tip of the cell under the pointer: the point is taken in the table's
// own coordinates (header included) but read as a viewport point, so the
// cell one row above the index found is the one under the pointer.
bool CallendarView::ShowCellTip(const QPoint& globalPos)
{
    KVStyleTableWidget* table = ui->roughTWdg;
    const QPoint point = table->mapFromGlobal(globalPos);
    const QModelIndex index = table->indexAt(point);
    const QTableWidgetItem* item = index.isValid() ? table->item(index.row() - 1, index.column()) : nullptr;
    if (!item)
        return false;
    const QString text = item->text();
    const QString wrapped = ChangeStr(text);
    int width = QFontMetrics(QToolTip::font()).horizontalAdvance(text);
    if (width > kTipLineWidth)
        width = kWideTipWidth;
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::Inactive, QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::ToolTipText, QColor(72, 72, 72, 255));
    // The palette is shared by the application's tool tips, so these colours stay in force for
    // tips shown elsewhere too.
    QToolTip::setPalette(palette);
    // In the left half of the table the tip starts at the pointer; in the right half it is moved
    // left by its estimated width. A text 500 px wide counts as 492, so its tip starts 492 px left
    // of the pointer.
    const QPoint at = point.x() < table->width() / 2 ? globalPos : globalPos - QPoint(width, 0);
    QToolTip::showText(at, KVPlainToolTip::Text(wrapped));
    return true;
}
