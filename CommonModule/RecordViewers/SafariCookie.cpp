/*
 * Shows cookies as one table row per record, with InitCtrl setting up the columns before it hands
 * the table to the base class, which then works through the InsertItemToTable and AfterBatch
 * overrides.
 */
#include "SafariCookie.h"
#include "ui_SafariCookie.h"

#include "KVPlainToolTip.h"
#include "KVRecordTableLook.h"

SafariCookie::SafariCookie(int eraseType, QList<STSafariCookieData>* list, QWidget* parent)
    : KVRecordListTable<STSafariCookieData>(eraseType, list, parent)
    , ui(new Ui::SafariCookie)
{
    ui->setupUi(this);
    InitCtrl();
}

SafariCookie::~SafariCookie()
{
    delete ui;
}

void SafariCookie::InitCtrl()
{
    KVStyleTableWidget* table = ui->SafariCookieTable;
    table->clear();
    KVRecordTableLook::SetGridLook(table);
    KVRecordTableLook::SetColumns(table, {60, 200, 100, 100, -1}, false);
    table->setHorizontalHeaderLabels({QString(), tr("Name"), tr("Created"), tr("Expired"), tr("Size")});
    Setup setup;
    setup.checkColumnSelectable = false;
    InitProtocol(table, setup);
}

void SafariCookie::InsertItemToTable(const STSafariCookieData& cookie, int row)
{
    KVStyleTableWidget* table = ui->SafariCookieTable;
    // The parts are joined without separators: ".example.com", "/" and "sid" show as
    // ".example.com/sid".
    const QString name = cookie.strDomain + cookie.strPath + cookie.strName;
    QTableWidgetItem* nameItem = KVRecordTableLook::GreyItem(name);
    nameItem->setToolTip(KVPlainToolTip::Text(name));
    table->setItem(row, 1, nameItem);
    table->setItem(row, 2, KVRecordTableLook::GreyItem(cookie.strCreateDate));
    table->setItem(row, 3, KVRecordTableLook::GreyItem(cookie.strExpireDate));
    table->setItem(row, 4, KVRecordTableLook::GreyItem(QStringLiteral("%1 B").arg(cookie.nSize)));
}

void SafariCookie::AfterBatch()
{
    KVStyleTableWidget* table = ui->SafariCookieTable;
    // These widths replace the ones InitCtrl gave columns 1 to 4. The array has no entry for the
    // check column 0, hence the index column - 1.
    const int widths[] = {200, 150, 150, 100};
    for (int column = 1; column <= 4; ++column)
        table->setColumnWidth(column, widths[column - 1]);
    KVRecordTableLook::FixSections(table, 1, 4);
}
