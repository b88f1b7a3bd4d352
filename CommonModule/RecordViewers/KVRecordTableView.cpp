/*
 * Runs a table in which every record has a row from the start but rows are filled only when they
 * come into view. InitProtocol connects the table, then LoadStartData sizes it and fills a first
 * batch; scrolling and the table's row filler lead to FillRows, which m_filled keeps from filling
 * a row twice. Tick cells are built on demand from the record's state. SetRecordChecked and
 * SetAllChecked keep m_nChecked current, so the header state follows without another pass over the
 * records.
 */
#include "KVRecordTableView.h"

#include "KVStyleCheckBoxDH.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "ScanIsOverFlag.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {
// A row hidden while the row header takes updates makes the header
// recompute every row's position; without, once at the next layout.
class RowHeaderQuiet
{
public:
    // Remembers the former setting instead of assuming updates were on, so nested use does not
    // switch them on too early.
    explicit RowHeaderQuiet(QHeaderView* header) : m_header(header), m_updates(header->updatesEnabled())
    {
        m_header->setUpdatesEnabled(false);
    }
    ~RowHeaderQuiet() { m_header->setUpdatesEnabled(m_updates); }

private:
    QHeaderView* m_header;
    bool m_updates;
};
} // namespace

KVRecordTableView::KVRecordTableView(int eraseType, QWidget* parent)
    : QWidget(parent)
    , m_nEraseType(eraseType)
{
}

void KVRecordTableView::InitProtocol(KVStyleTableWidget* table, const Setup& setup)
{
    m_pTable = table;
    m_eScanRule = setup.scanRule;

    // One pass over the records: the header box starts from the count.
    CountChecked();
    const bool headerChecked = InitialHeaderChecked();
    // Where the base class keeps the ticks, records that join later start with this state.
    m_bOwnDefault = headerChecked;

    const bool selectable = m_nEraseType != 0 && setup.checkColumnSelectable;
    if (setup.headerBox) {
        m_pHeaderBox = new KVStyleCheckBoxDH(table);
        m_pHeaderBox->setCheckState(headerChecked ? Qt::Checked : Qt::Unchecked);
        m_pHeaderBox->setGeometry(4, 10, 15, 15);
        connect(m_pHeaderBox, qOverload<bool>(&KVStyleCheckBoxDH::clicked), this,
                &KVRecordTableView::headerClicked_Slot);
        m_pHeaderBox->setVisible(selectable);
    }
    table->setColumnHidden(0, !selectable);
    // A click on a row gives the table the keys (Ctrl+End, Page Down, ...).
    table->setFocusPolicy(Qt::ClickFocus);

    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &KVRecordTableView::LoadData);
    if (setup.cellClickSlot)
        connect(table, &KVStyleTableWidget::cellClicked, this, setup.cellClickSlot);

    // The table keeps these callbacks and they capture this, so it must not call them once this
    // object is gone.
    table->SetRowFiller([this](int first, int last) { FillRows(first, last); });
    table->SetCellWidgetFactory(0, [this](int row) { return BuildCheckCell(row); });
    for (int column : setup.widgetColumns) {
        table->SetCellWidgetFactory(column, [this, column](int row) -> QWidget* {
            const int record = RecordOfRow(row);
            if (!IsFilled(record))
                return nullptr;
            return RowWidget(record, row, column);
        });
    }
}

QWidget* KVRecordTableView::BuildCheckCell(int row)
{
    const int record = RecordOfRow(row);
    // A row that is not filled gets no tick cell yet.
    if (!IsFilled(record))
        return nullptr;
    auto* cell = new KVStyleTabelWidgetCheckBox(m_pTable);
    cell->SetUserNumber(row, 0);
    connect(cell, &KVStyleTabelWidgetCheckBox::clickedTable, this, &KVRecordTableView::isCheckedRow);
    cell->setCheckState(CellState(record));
    // Comes last, so that an override can still change the state just set.
    DecorateCheckCell(cell, record);
    return cell;
}

Qt::CheckState KVRecordTableView::CellState(int record) const
{
    return RecordChecked(record) ? Qt::Checked : Qt::Unchecked;
}

void KVRecordTableView::DecorateCheckCell(KVStyleTabelWidgetCheckBox* cell, int record)
{
    Q_UNUSED(cell)
    Q_UNUSED(record)
}

void KVRecordTableView::LoadStartData()
{
    if (!HasList() || !m_pTable)
        return;
    const int count = RecordCount();
    // The ticks are counted again only when the number of records has changed; an equal number is
    // taken to mean the count still holds.
    if (count != m_nCounted)
        CountChecked();
    // Also resizes the bit array to the new number of records.
    m_filled.fill(false, count);
    m_nFilled = 0;
    // Every record has its row from the start: the scroll bar spans them all.
    m_pTable->setRowCount(TableRowCount());
    // The first rows at once, for the first frame and the viewer's
    // first-record work; the rows in view, wherever that is, after them.
    const int first = std::min(count, BatchSize);
    {
        // The block ends before AfterBatch, so the header takes updates again by the time that
        // runs.
        RowHeaderQuiet quiet(m_pTable->verticalHeader());
        PrepareRows();
        for (int record = 0; record < first; ++record)
            FillRecord(record);
    }
    if (first > 0)
        AfterBatch();
    ScrollLoadData();
    const QPair<int, int> rows = m_pTable->VisibleRows();
    // A negative first row means that no row is visible, and the loop ends at once.
    for (int row = rows.first; row >= 0 && row <= rows.second; ++row) {
        if (IsFilled(RecordOfRow(row)) && !m_pTable->isRowHidden(row))
            m_pTable->cellWidget(row, 0);
    }
}

void KVRecordTableView::ScrollLoadData()
{
    if (!HasList() || !m_pTable)
        return;
    const QPair<int, int> rows = m_pTable->VisibleRows();
    if (rows.first >= 0)
        FillRows(rows.first, rows.second);
}

// May be called again for the same rows: if rows 50 to 60 are filled, a call for 50 to 70 fills
// only 61 to 70. AfterBatch runs once per call, and only if something was filled.
void KVRecordTableView::FillRows(int firstRow, int lastRow)
{
    if (m_nFilled == m_filled.size())
        return;
    bool filled = false;
    {
        RowHeaderQuiet quiet(m_pTable->verticalHeader());
        for (int row = firstRow; row <= lastRow; ++row) {
            const int record = RecordOfRow(row);
            // A hidden row is left unfilled, to be filled by a later call once it is shown.
            if (record < 0 || record >= m_filled.size() || m_filled.testBit(record) || m_pTable->isRowHidden(row))
                continue;
            FillRecord(record);
            filled = true;
        }
    }
    if (filled)
        AfterBatch();
}

// The record must not be filled yet: counting one twice would let m_nFilled reach the total early,
// and FillRows would then skip rows that are still empty.
void KVRecordTableView::FillRecord(int record)
{
    FillRow(record, RowOfRecord(record));
    m_filled.setBit(record);
    ++m_nFilled;
}

void KVRecordTableView::LoadData(int value)
{
    Q_UNUSED(value)
    ScrollLoadData();
}

// Null for a row not yet filled or one whose first column holds another kind of widget.
KVStyleTabelWidgetCheckBox* KVRecordTableView::CheckCell(int row) const
{
    if (!m_pTable)
        return nullptr;
    if (!IsFilled(RecordOfRow(row)))
        return nullptr;
    return qobject_cast<KVStyleTabelWidgetCheckBox*>(m_pTable->cellWidget(row, 0));
}

void KVRecordTableView::isCheckedRow(int row, int column)
{
    // With a scan rule set and ScanIsOverFlag still false, the click cannot untick: the cell is
    // put back to ticked. ScanRuleCheckColumn stops there for column 0, while ScanRuleEveryColumn
    // goes on and stores the tick.
    if (m_eScanRule != NoScanRule && !ScanIsOverFlag) {
        if (column == 0 || m_eScanRule == ScanRuleEveryColumn) {
            if (KVStyleTabelWidgetCheckBox* cell = CheckCell(row))
                cell->setChecked(true);
        }
        if (m_eScanRule == ScanRuleCheckColumn && column == 0)
            return;
    }
    if (column != 0) {
        CellClicked(row, column);
        return;
    }
    KVStyleTabelWidgetCheckBox* cell = CheckCell(row);
    if (!cell)
        return;
    // Row i shows record i: the row names its record, not its id text,
    // which several records may share.
    SetRecordChecked(RecordOfRow(row), cell->checkState() != Qt::Unchecked);
    checkTitleCheckBox();
}

void KVRecordTableView::CellClicked(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

QWidget* KVRecordTableView::RowWidget(int record, int row, int column)
{
    Q_UNUSED(record)
    Q_UNUSED(row)
    Q_UNUSED(column)
    return nullptr;
}

// The results match Qt::CheckState, which lets checkTitleCheckBox cast them: of 10 records, 10
// ticked give 2, 3 give 1 and none gives 0. An empty or absent list gives 2.
int KVRecordTableView::ListState() const
{
    const int count = HasList() ? RecordCount() : 0;
    if (count == 0 || m_nChecked == count)
        return 2;
    return m_nChecked == 0 ? 0 : 1;
}

void KVRecordTableView::checkTitleCheckBox()
{
    const int state = ListState();
    if (m_pHeaderBox)
        m_pHeaderBox->setCheckState(Qt::CheckState(state));
    emit checkCheckSignal(state);
}

void KVRecordTableView::headerClicked_Slot(bool checked)
{
    SetAllChecked(checked);
    // Reports the clicked state itself, not ListState, which would answer 2 for an empty list even
    // after unticking.
    emit checkCheckSignal(checked ? 2 : 0);
}

// Emits nothing, unlike a click on the header, so the sender gets no echo of its own change.
void KVRecordTableView::receiveLeftCheckBoxState(bool checked)
{
    SetAllChecked(checked);
}

void KVRecordTableView::SetRecordChecked(int record, bool checked)
{
    // Skipping a record that already has the state keeps m_nChecked exact, as each write that
    // follows is a real change of one.
    if (record < 0 || record >= RecordCount() || RecordChecked(record) == checked)
        return;
    WriteRecordChecked(record, checked);
    m_nChecked += checked ? 1 : -1;
}

void KVRecordTableView::SetAllChecked(bool checked)
{
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    if (m_pTable) {
        // Only tick cells that exist now are found here; those built later read the records
        // written below.
        const auto cells = m_pTable->viewport()->findChildren<KVStyleTabelWidgetCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
        for (KVStyleTabelWidgetCheckBox* cell : cells)
            cell->setCheckState(state);
    }
    if (m_pHeaderBox)
        m_pHeaderBox->setCheckState(state);
    if (!HasList())
        return;
    const int count = RecordCount();
    for (int record = 0; record < count; ++record)
        WriteRecordChecked(record, checked);
    m_nChecked = checked ? count : 0;
}

// m_nCounted remembers how many records this count covered, which LoadStartData compares with the
// present number.
void KVRecordTableView::CountChecked()
{
    m_nChecked = 0;
    m_nCounted = HasList() ? RecordCount() : 0;
    for (int record = 0; record < m_nCounted; ++record) {
        if (RecordChecked(record))
            ++m_nChecked;
    }
}

// No list at all starts the header ticked, an empty list unticked.
bool KVRecordTableView::InitialHeaderChecked() const
{
    if (!HasList())
        return true;
    return m_nCounted > 0 && m_nChecked == m_nCounted;
}

bool KVRecordTableView::RecordChecked(int record) const
{
    const int count = RecordCount();
    // The states are fitted to the record count on reading: going from 3 to 5 records keeps the
    // first three and gives the two new ones m_bOwnDefault. When the list shrinks, the surplus is
    // dropped and nothing is filled.
    if (m_ownStates.size() != count) {
        const int old = m_ownStates.size();
        m_ownStates.resize(count);
        std::fill(m_ownStates.begin() + std::min(old, count), m_ownStates.end(), m_bOwnDefault);
    }
    return m_ownStates.at(record);
}

void KVRecordTableView::WriteRecordChecked(int record, bool checked)
{
    // Called for its side effect: it brings m_ownStates to the right size before the write.
    RecordChecked(record);
    m_ownStates[record] = checked;
}
