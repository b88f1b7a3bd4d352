/*
 * Joins a list of notes to a pane showing the parts of one of them. LoadStartData fills the list
 * and shows the first note; a click goes through UpdateDetailForClicked to ShowNote, which empties
 * the pane, collects the parts worth showing and has AddPaneParts build the first batch. Scrolling
 * or a change of the pane's height brings further batches through slotPaneMoved. A row number is
 * used directly as the index into the note list.
 */
#include "Note.h"
#include "ui_Note.h"

#include "CSkin.h"
#include "KVMessageListShowWidget.h"
#include "KVRecordTableLook.h"
#include "MyMessageControl.h"

#include <QHeaderView>
#include <QScrollBar>

Note::Note(int eraseType, QList<STNoteSession>* list, QWidget* parent)
    : KVRecordListTable<STNoteSession>(eraseType, list, parent)
    , ui(new Ui::Note)
{
    ui->setupUi(this);
    InitCtrl();
}

Note::~Note()
{
    delete ui;
}

void Note::InitCtrl()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    table->clear();
    // The frame is the table's own: the list cells' labels take only the colour.
    table->setStyleSheet(QStringLiteral(
        "QTableView{color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);"
        "selection-background-color: rgb(229, 242, 255);gridline-color: rgb(238, 238, 238);"
        "border-color: rgb(238, 238, 238);border: 1px solid #eeeeee;}"
        "QLabel{color: rgb(97, 108, 114);}"));
    ui->label_44->setFont(gSkin.GetFontStyle(CSkin::FontStyle(7)));
    const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(6));
    for (QLabel* label : {ui->label_9, ui->label_4, ui->label, ui->label_2, ui->label_3})
        label->setFont(font);
    ui->label_2->setWordWrap(false);
    ui->table_Detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ui->table_Detail->verticalScrollBar(), &QScrollBar::valueChanged, this, &Note::slotPaneMoved);
    // The range changes when new parts are laid out, so a batch too short to fill the pane brings
    // the next one without any scrolling.
    connect(ui->table_Detail->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Note::slotPaneMoved);
    InitMiddleTable();
}

void Note::InitMiddleTable()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    KVRecordTableLook::SetColumns(table, {60, -1, 205});
    table->horizontalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(44);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFont(KVRecordTableLook::TableFont());
    table->setShowGrid(true);
    // The pane is filled before the tick compares the rows.
    connect(table, &KVStyleTableWidget::cellClicked, this, &Note::UpdateDetailForClicked);
    // Qt runs slots in the order they were connected, so InitProtocol, which makes the tick's
    // click connection, has to stay below the connect above.
    Setup setup;
    setup.headerBox = false;
    setup.scanRule = ScanRuleCheckColumn;
    setup.widgetColumns = {2};
    InitProtocol(table, setup);
}

// A blank at index 0 does not count and the line feed is tried instead: "ab cd" gives 2, " ab"
// gives -1.
int Note::GetStringIndex(const QString& text)
{
    int index = text.indexOf(QLatin1Char(' '));
    if (index >= 1)
        return index;
    index = text.indexOf(QLatin1Char('\n'));
    return index >= 1 ? index : -1;
}

QString Note::DisplayTitle(const STNoteSession& note, const QString& placeholder)
{
    if (!note.bIsDeleted)
        return note.strTitle;
    // simplified() trims the ends and turns each run of white space into one blank: "  Buy  milk "
    // becomes "Buy milk", the index is 3 and "Buy" is shown. A single word gives -1 and stays
    // whole.
    QString title = note.strTitle.simplified();
    const int index = GetStringIndex(title);
    if (index > 0)
        title = title.left(index);
    return title.isEmpty() ? placeholder : title;
}

void Note::InsertItemToTable(const STNoteSession& note, int row)
{
    // UpdateDetailForClicked takes this item as the sign that the row has been filled.
    ui->roughTWdg->setItem(row, 1, new QTableWidgetItem(QString::number(note.nID)));
}

QWidget* Note::RowWidget(int record, int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    const STNoteSession& note = m_pList->at(record);
    auto* cell = new KVMessageListShowWidget(ui->roughTWdg);
    cell->setNoteContentShow(DisplayTitle(note, QStringLiteral("NULL")), note.strModifyDate.left(10), note.strContent);
    return cell;
}

void Note::LoadStartData()
{
    if (!m_pList)
        return;
    KVRecordListTable<STNoteSession>::LoadStartData();
    // setCurrentCell emits no cellClicked, so the pane has to be filled by the direct call below.
    if (ui->roughTWdg->rowCount() > 0)
        ui->roughTWdg->setCurrentCell(0, 2);
    UpdateFirstData();
}

void Note::UpdateFirstData()
{
    if (!m_pList || m_pList->isEmpty())
        return;
    ShowNote(m_pList->first(), QStringLiteral("Unknown"));
}

void Note::UpdateDetailForClicked(int, int)
{
    KVStyleTableWidget* table = ui->roughTWdg;
    // The row comes from the table's current cell, not from the signal's arguments. Rows without
    // an id item are not filled yet and are passed over.
    const int row = table->currentRow();
    if (row < 0 || !table->item(row, 1) || row >= RecordCount())
        return;
    // The row's own note, also when several share an id.
    if (row == m_nCurrentRecord)
        return;
    m_nCurrentRecord = row;
    ShowNote(m_pList->at(row), QStringLiteral("NULL"));
}

void Note::CellClicked(int row, int column)
{
    // The direct connection has normally shown this row already, and then nothing is left to do.
    if (row != m_nCurrentRecord)
        UpdateDetailForClicked(row, column);
}

void Note::ShowNote(const STNoteSession& note, const QString& placeholder)
{
    ui->label_2->setText(KVRecordTableLook::Elided(KVRecordTableLook::TableFont(), DisplayTitle(note, placeholder), 200));
    ui->label_4->setText(note.strModifyDate);

    QVBoxLayout* parts = ui->verticalLayout_4;
    for (MyMessageControl* part : qAsConst(m_vecNoteRow)) {
        parts->removeWidget(part);
        delete part;
    }
    ui->table_Detail->verticalScrollBar()->setValue(0);
    m_vecNoteRow.clear();
    // takeAt hands the layout item to the caller, who must delete it. Without this loop the
    // closing stretch of each note shown would stay behind.
    while (QLayoutItem* item = parts->takeAt(0))
        delete item;

    // The pointers are borrowed from the note, so its records must outlive their time in the pane.
    // Null records are left out here, which lets AddPaneParts use each one without a test.
    m_obLPaneParts.clear();
    for (STNoteRecord* record : note.obLRecord) {
        if (record && (record->nType != 0 || !record->strText.trimmed().isEmpty()))
            m_obLPaneParts.append(record);
    }
    // Kept for the later batches, which are built when the note itself is no longer at hand.
    m_bPaneDeleted = note.bIsDeleted;
    // The stretch must be in place before the first batch, because parts are inserted in front of
    // the last item.
    parts->addStretch();
    AddPaneParts();
}

// The next parts of the note shown, a batch at a time: a note of a thousand
// parts opens at once, the rest follows as the pane scrolls near its end.
void Note::AddPaneParts()
{
    // The widgets built so far tell where to go on. With 120 parts the batches are 0 to 49, 50 to
    // 99 and 100 to 119; after that first equals end and nothing happens.
    const int first = m_vecNoteRow.size();
    const int end = qMin(m_obLPaneParts.size(), first + PaneBatch);
    if (first >= end)
        return;
    QWidget* pane = ui->scrollAreaWidgetContents;
    QVBoxLayout* parts = ui->verticalLayout_4;
    // Updates are held back so that the pane repaints once for the batch and not for each part.
    pane->setUpdatesEnabled(false);
    for (int i = first; i < end; ++i) {
        STNoteRecord* record = m_obLPaneParts.at(i);
        auto* part = new MyMessageControl(pane);
        part->setNoteShow(record, m_bPaneDeleted);
        part->layout()->setSizeConstraint(QLayout::SetFixedSize);
        if (record->nType == 0)
            part->SetTextBackgroundcolor(QStringLiteral("rgb(230,242,255)"));
        m_vecNoteRow.append(part);
        // Before the closing stretch.
        parts->insertWidget(parts->count() - 1, part);
    }
    pane->setUpdatesEnabled(true);
}

// More parts once less than a page of them is left below the view.
void Note::slotPaneMoved()
{
    const QScrollBar* bar = ui->table_Detail->verticalScrollBar();
    // With a maximum of 1000 and a page of 300, the next batch comes from value 700 on.
    if (bar->maximum() - bar->value() <= bar->pageStep())
        AddPaneParts();
}
