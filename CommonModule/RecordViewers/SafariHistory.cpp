/*
 * Shows visited pages as one table row per record, with the base class handling the loading and
 * this class supplying the columns and cell texts.
 */
#include "SafariHistory.h"
#include "ui_SafariHistory.h"

#include "KVRecordTableLook.h"

SafariHistory::SafariHistory(int eraseType, QList<STSafariHistoryData>* list, QWidget* parent)
    : KVRecordListTable<STSafariHistoryData>(eraseType, list, parent)
    , ui(new Ui::SafariHistory)
{
    ui->setupUi(this);
    InitCtrl();
}

SafariHistory::~SafariHistory()
{
    delete ui;
}

void SafariHistory::InitCtrl()
{
    KVStyleTableWidget* table = ui->SafariHistory_2;
    table->clear();
    KVRecordTableLook::SetGridLook(table);
    KVRecordTableLook::SetColumns(table, {60, 20, 200, 200});
    // The first two labels stay empty: they belong to the check column and the id column.
    table->setHorizontalHeaderLabels({QString(), QString(), tr("Title"), tr("URL")});
    InitProtocol(table, Setup());
}

void SafariHistory::InsertItemToTable(const STSafariHistoryData& page, int row)
{
    KVStyleTableWidget* table = ui->SafariHistory_2;
    // The id is written as decimal text in column 1, so the title and address start at column 2.
    table->setItem(row, 1, KVRecordTableLook::GreyItem(QString::number(page.nID, 10)));
    table->setItem(row, 2, KVRecordTableLook::GreyItem(page.strTitle));
    table->setItem(row, 3, KVRecordTableLook::GreyItem(page.strUrl));
}

void SafariHistory::AfterBatch()
{
    KVRecordTableLook::FixSections(ui->SafariHistory_2, 1, 3);
}
