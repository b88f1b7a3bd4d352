/*
 * Lays out cache groups in a table where one record takes several rows: a header row and then one
 * row per cached item. The mapping between records and rows lives in m_headerRows, which CountRows
 * builds on demand and the row overrides read. Item rows are hidden before any text exists,
 * InsertItemToTable writes just the header row, and the item text is written on the first click,
 * through AddSubItemShow and InsertSubItemToTable.
 */
#include "SafariCache.h"
#include "ui_SafariCache.h"

#include "CSkin.h"
#include "KVRecordTableLook.h"

#include <algorithm>

SafariCache::SafariCache(int eraseType, QList<STSafariCacheSession>* list, QWidget* parent)
    : KVRecordListTable<STSafariCacheSession>(eraseType, list, parent)
    , ui(new Ui::SafariCache)
{
    ui->setupUi(this);
    InitCtrl();
}

SafariCache::~SafariCache()
{
    delete ui;
}

void SafariCache::InitCtrl()
{
    ui->SafariCacheTable->clear();
    KVRecordTableLook::SetGridLook(ui->SafariCacheTable);
    InitMiddleTable();
}

void SafariCache::InitMiddleTable()
{
    KVStyleTableWidget* table = ui->SafariCacheTable;
    KVRecordTableLook::SetColumns(table, {60, -1, 200, 100, 100});
    table->setHorizontalHeaderLabels({QString(), QString(), tr("Item"), tr("Count"), tr("Size")});
    InitProtocol(table, Setup());
    connect(table, &KVStyleTableWidget::itemClicked, this, &SafariCache::AddSubItemShow);
}

void SafariCache::LoadStartData()
{
    // CountRows notices only a changed number of groups, so a reload with as many groups but other
    // item counts would keep stale rows unless the totals are dropped first.
    m_headerRows.clear();
    KVRecordListTable<STSafariCacheSession>::LoadStartData();
}

void SafariCache::CountRows() const
{
    const int groups = RecordCount();
    if (m_headerRows.size() == groups + 1)
        return;
    m_headerRows.resize(groups + 1);
    int row = 0;
    // Running total of header rows: groups with 2, 0 and 3 items give 0, 3, 4 and a closing total
    // of 8. Without groups the total 0 is the single entry, so last() in TableRowCount has
    // something to read.
    for (int group = 0; group < groups; ++group) {
        m_headerRows[group] = row;
        row += m_pList->at(group).obLCacheData.size() + 1;
    }
    m_headerRows[groups] = row;
}

int SafariCache::TableRowCount() const
{
    CountRows();
    return m_headerRows.last();
}

int SafariCache::RowOfRecord(int record) const
{
    CountRows();
    return m_headerRows.at(record);
}

int SafariCache::RecordOfRow(int row) const
{
    CountRows();
    // The closing total is a row count, not a header, so the search stops before it. The rest is
    // strictly ascending, since each group adds at least one row, as lower_bound needs. With
    // headers 0, 3, 4, row 3 gives record 1 and row 1 gives -1.
    const auto end = m_headerRows.cend() - 1;
    const auto found = std::lower_bound(m_headerRows.cbegin(), end, row);
    if (found == end || *found != row)
        return -1;
    return int(found - m_headerRows.cbegin());
}

bool SafariCache::InitialHeaderChecked() const
{
    if (m_pList && m_pList->isEmpty())
        return true;
    return KVRecordListTable<STSafariCacheSession>::InitialHeaderChecked();
}

void SafariCache::InsertItemToTable(const STSafariCacheSession& group, int row)
{
    KVStyleTableWidget* table = ui->SafariCacheTable;
    const int items = group.obLCacheData.size();
    table->setItem(row, 1, KVRecordTableLook::GreyItem(QStringLiteral("0")));
    table->setItem(row, 2, KVRecordTableLook::GreyItem(group.strTitle));
    table->setItem(row, 3, KVRecordTableLook::GreyItem(QStringLiteral("%1").arg(items)));
    table->setItem(row, 4, KVRecordTableLook::GreyItem(QStringLiteral("%1 B").arg(group.nSize)));
}

// Item rows start folded, filled or not, so the scroll bar spans the groups.
void SafariCache::PrepareRows()
{
    KVStyleTableWidget* table = ui->SafariCacheTable;
    const int groups = RecordCount();
    for (int group = 0; group < groups; ++group) {
        const int row = RowOfRecord(group);
        // Counting from 1 leaves the header row itself visible.
        for (int k = 1; k <= m_pList->at(group).obLCacheData.size(); ++k)
            table->setRowHidden(row + k, true);
    }
}

void SafariCache::AfterBatch()
{
    KVRecordTableLook::FixSections(ui->SafariCacheTable, 1, 4);
}

// A click on a group's row fills its item rows the first time and folds or
// unfolds them; clicks on item rows do nothing.
void SafariCache::AddSubItemShow(QTableWidgetItem* item)
{
    KVStyleTableWidget* table = ui->SafariCacheTable;
    const int row = item ? table->row(item) : -1;
    const int group = row < 0 ? -1 : RecordOfRow(row);
    if (!IsFilled(group))
        return;
    const QList<STCacheData>& data = m_pList->at(group).obLCacheData;
    for (int k = 0; k < data.size(); ++k) {
        // The name cell in column 2 marks an item row as already filled, so later clicks only fold
        // or unfold.
        if (!table->item(row + 1 + k, 2))
            InsertSubItemToTable(data.at(k), row + 1 + k);
    }
    QTableWidgetItem* flag = table->item(row, 1);
    const bool unfolded = flag->text().toInt() != 0;
    // The flag holds the state before the click: "0" makes unfolded false, which shows the rows
    // and stores "1"; the next click reverses both.
    for (int k = 1; k <= data.size(); ++k)
        table->setRowHidden(row + k, unfolded);
    flag->setText(unfolded ? QStringLiteral("0") : QStringLiteral("1"));
}

void SafariCache::InsertSubItemToTable(const STCacheData& data, int row)
{
    KVStyleTableWidget* table = ui->SafariCacheTable;
    const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(8));
    auto* name = new QTableWidgetItem(data.strName);
    auto* size = new QTableWidgetItem(QStringLiteral("%1 B").arg(data.nSize));
    for (QTableWidgetItem* item : {name, size}) {
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(font);
    }
    table->setFont(font);
    table->setItem(row, 2, name);
    table->setItem(row, 4, size);
    table->setRowHidden(row, false);
}
