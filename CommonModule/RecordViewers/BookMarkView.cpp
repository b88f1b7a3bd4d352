/*
 * Shows bookmarks in a table: the constructor prepares the look and columns and hands the table to
 * the list base through InitProtocol, and InsertItemToTable fills the cells of one row.
 */
#include "BookMarkView.h"
#include "ui_BookMarkView.h"

#include "KVRecordTableLook.h"

BookMarkView::BookMarkView(int eraseType, QList<BOOKMARK>* list, QWidget* parent)
    : KVRecordListTable<BOOKMARK>(eraseType, list, parent)
    , ui(new Ui::BookMarkView)
{
    ui->setupUi(this);
    InitCtrl();
}

BookMarkView::~BookMarkView()
{
    delete ui;
}

void BookMarkView::InitCtrl()
{
    // clear() also drops the header labels, so it must come before InitDialogTable sets them.
    ui->bookMarkTWdgt->clear();
    KVRecordTableLook::SetGridLook(ui->bookMarkTWdgt);
    InitDialogTable();
}

void BookMarkView::InitDialogTable()
{
    KVStyleTableWidget* table = ui->bookMarkTWdgt;
    KVRecordTableLook::SetColumns(table, {60, 20, 200, -1});
    table->setHorizontalHeaderLabels({QString(), QString(), tr("Title"), tr("URL")});
    Setup setup;
    setup.checkColumnSelectable = false;
    InitProtocol(table, setup);
}

void BookMarkView::InsertItemToTable(const BOOKMARK& bookmark, int row)
{
    KVStyleTableWidget* table = ui->bookMarkTWdgt;
    auto* key = new QTableWidgetItem(bookmark.strTitle);
    key->setTextAlignment(Qt::AlignCenter);
    auto* title = new QTableWidgetItem(bookmark.strTitle);
    title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* url = new QTableWidgetItem(bookmark.strUrl);
    url->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // setItem passes ownership of the cells to the table, so nothing here deletes them.
    table->setItem(row, 1, key);
    table->setItem(row, 2, title);
    table->setItem(row, 3, url);
}
