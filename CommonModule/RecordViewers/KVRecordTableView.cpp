#include "KVRecordTableView.h"

#include "KVStyleCheckBoxDH.h"
#include "KVStyleTabelWidgetCheckBox.h"
#include "KVStyleTableWidget.h"
#include "ScanIsOverFlag.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

KVRecordTableView::KVRecordTableView(int eraseType, QWidget* parent)
    : QWidget(parent)
    , m_nEraseType(eraseType)
{
}

void KVRecordTableView::InitProtocol(KVStyleTableWidget* table, const Setup& setup)
{
    m_pTable = table;
    m_eScanRule = setup.scanRule;

    const bool headerChecked = InitialHeaderChecked();
    m_bOwnDefault = headerChecked;
    CountChecked();

    const bool selectable = m_nEraseType != 0 && setup.checkColumnSelectable;
    if (setup.headerBox) {
        m_pHeaderBox = new KVStyleCheckBoxDH(table);
        m_pHeaderBox->setCheckState(headerChecked ? Qt::Checked : Qt::Unchecked);
        m_pHeaderBox->setGeometry(4, 10, 15, 15);
        connect(m_pHeaderBox, SIGNAL(clicked(bool)), this, SLOT(headerClicked_Slot(bool)));
        m_pHeaderBox->setVisible(selectable);
    }
    table->setColumnHidden(0, !selectable);

    connect(table->verticalScrollBar(), SIGNAL(valueChanged(int)), this, SLOT(LoadData(int)));
    if (setup.cellClickSlot)
        connect(table, SIGNAL(cellClicked(int, int)), this, setup.cellClickSlot);

    table->SetCellWidgetFactory(0, [this](int row) { return BuildCheckCell(row); });
    for (int column : setup.widgetColumns) {
        table->SetCellWidgetFactory(column, [this, column](int row) -> QWidget* {
            const int record = RecordOfRow(row);
            if (record < 0 || record >= m_nFilled)
                return nullptr;
            return RowWidget(record, row, column);
        });
    }
}

QWidget* KVRecordTableView::BuildCheckCell(int row)
{
    const int record = RecordOfRow(row);
    if (record < 0 || record >= m_nFilled)
        return nullptr;
    auto* cell = new KVStyleTabelWidgetCheckBox(m_pTable);
    cell->SetUserNumber(row, 0);
    connect(cell, SIGNAL(clickedTable(int, int)), this, SLOT(isCheckedRow(int, int)));
    cell->setCheckState(CellState(record));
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
    if (!HasList())
        return;
    CountChecked();
    ScrollLoadData();
}

void KVRecordTableView::ScrollLoadData()
{
    if (!HasList() || !m_pTable)
        return;
    const int rows = TableRowCount();
    if (m_pTable->rowCount() != rows)
        m_pTable->setRowCount(rows);
    const int count = RecordCount();
    if (m_nFilled >= count)
        return;
    const int first = m_nFilled;
    const int end = std::min(count, first + BatchSize);
    // A row hidden while the row header takes updates makes the header
    // recompute every row's position; without, once at the next layout.
    QHeaderView* rowHeader = m_pTable->verticalHeader();
    const bool headerUpdates = rowHeader->updatesEnabled();
    rowHeader->setUpdatesEnabled(false);
    for (int record = first; record < end; ++record) {
        FillRow(record, RowOfRecord(record));
        m_nFilled = record + 1;
    }
    rowHeader->setUpdatesEnabled(headerUpdates);
    AfterBatch();
    BuildVisibleCells(first, end - 1);
}

// Rows in view that this batch filled get their cells now; the table builds
// the others when they come near the view.
void KVRecordTableView::BuildVisibleCells(int firstRecord, int lastRecord)
{
    const QPair<int, int> rows = m_pTable->VisibleRows();
    if (rows.first < 0)
        return;
    for (int row = rows.first; row <= rows.second; ++row) {
        const int record = RecordOfRow(row);
        if (record < firstRecord || record > lastRecord || m_pTable->isRowHidden(row))
            continue;
        m_pTable->cellWidget(row, 0);
    }
}

void KVRecordTableView::LoadData(int value)
{
    if (value > m_nScrollValue)
        ScrollLoadData();
    m_nScrollValue = value;
}

KVStyleTabelWidgetCheckBox* KVRecordTableView::CheckCell(int row) const
{
    if (!m_pTable)
        return nullptr;
    const int record = RecordOfRow(row);
    if (record < 0 || record >= m_nFilled)
        return nullptr;
    return qobject_cast<KVStyleTabelWidgetCheckBox*>(m_pTable->cellWidget(row, 0));
}

void KVRecordTableView::isCheckedRow(int row, int column)
{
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
    emit checkCheckSignal(checked ? 2 : 0);
}

void KVRecordTableView::receiveLeftCheckBoxState(bool checked)
{
    SetAllChecked(checked);
}

void KVRecordTableView::SetRecordChecked(int record, bool checked)
{
    if (record < 0 || record >= RecordCount() || RecordChecked(record) == checked)
        return;
    WriteRecordChecked(record, checked);
    m_nChecked += checked ? 1 : -1;
}

void KVRecordTableView::SetAllChecked(bool checked)
{
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    if (m_pTable) {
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

void KVRecordTableView::CountChecked()
{
    m_nChecked = 0;
    if (!HasList())
        return;
    const int count = RecordCount();
    for (int record = 0; record < count; ++record) {
        if (RecordChecked(record))
            ++m_nChecked;
    }
}

bool KVRecordTableView::InitialHeaderChecked() const
{
    if (!HasList())
        return true;
    const int count = RecordCount();
    if (count == 0)
        return false;
    for (int record = 0; record < count; ++record) {
        if (!RecordChecked(record))
            return false;
    }
    return true;
}

bool KVRecordTableView::RecordChecked(int record) const
{
    const int count = RecordCount();
    if (m_ownStates.size() != count) {
        const int old = m_ownStates.size();
        m_ownStates.resize(count);
        std::fill(m_ownStates.begin() + std::min(old, count), m_ownStates.end(), m_bOwnDefault);
    }
    return m_ownStates.at(record);
}

void KVRecordTableView::WriteRecordChecked(int record, bool checked)
{
    RecordChecked(record);
    m_ownStates[record] = checked;
}
