/*
 * Shows call records as rows of a seven-column table on the base class's record protocol. The
 * constructor builds the form, then InitCtrl styles the table, InitMiddleTable sizes it and
 * InitHead labels it before InitProtocol hands the table to the base. From then on the work comes
 * through two overrides: InsertItemToTable writes one call into a given row, and AfterBatch sets
 * the sizes again once rows are in. The avatar icon is fetched once during setup and reused for
 * each row.
 */
#include "CallLogView.h"
#include "ui_CallLogView.h"

#include "KVLineDelegate.h"
#include "KVPlainToolTip.h"
#include "KVRecordTableLook.h"

#include <QHeaderView>

CallLogView::CallLogView(int eraseType, QList<CALL_LOG_SESSION>* list, QWidget* parent)
    : KVRecordListTable<CALL_LOG_SESSION>(eraseType, list, parent)
    , ui(new Ui::CallLogView)
{
    ui->setupUi(this);
    InitCtrl();
}

CallLogView::~CallLogView()
{
    delete ui;
}

// Types 1 and 9 share one text, and a number without a case falls through to "unknown": 65 gives
// "incoming missed", 2 gives "unknown".
QString CallLogView::CallTypeText(int callType)
{
    switch (callType) {
    case 0:
        return tr("incoming");
    case 1:
    case 9:
        return tr("outgoing");
    case 17:
        return tr("outgoing facetime");
    case 64:
        return tr("incoming facetime missed");
    case 65:
        return tr("incoming missed");
    default:
        return tr("unknown");
    }
}

void CallLogView::InitCtrl()
{
    KVStyleTableWidget* table = ui->callLogTableWidget;
    // clear() drops header items as well as cells, so it has to run before InitHead sets the
    // labels.
    table->clear();
    m_avatar = KVRecordTableLook::AvatarIcon();
    table->setAlternatingRowColors(true);
    table->setStyleSheet(QStringLiteral(
        "background-color:rgb(255,255,255); alternate-background-color:rgb(245,245,245);color: rgb(97, 108, 114);"
        "selection-color: rgb(97, 108, 114);selection-background-color: rgb(229,242,255);"
        "gridline-color: rgb(255,255,255);border-color: rgb(238, 238, 238);border: none;"));
    table->setShowGrid(false);
    InitMiddleTable();
}

void CallLogView::InitMiddleTable()
{
    KVStyleTableWidget* table = ui->callLogTableWidget;
    KVRecordTableLook::SetColumns(table, {60, 10, 146, 130, 130, 100, 60});
    table->setIconSize(QSize(26, 26));
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setFixedHeight(40);
    table->verticalHeader()->setDefaultSectionSize(40);
    // The table does not take ownership of a delegate set on it; the table as parent is what frees
    // it.
    table->setItemDelegate(new KVLineDelegate(table));
    table->setFont(KVRecordTableLook::TableFont());
    InitHead();
    InitProtocol(table, Setup());
}

void CallLogView::InitHead()
{
    KVStyleTableWidget* table = ui->callLogTableWidget;
    table->setHorizontalHeaderLabels({QString(), QString(), tr("Name"), tr("Phone Number"), tr("Date"), tr("Type"),
                                      tr("Time")});
    table->horizontalHeader()->setFont(KVRecordTableLook::HeaderFont());
    table->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section {background-color: transparent;border: 0px solid #eeeeee;color: #616c72;"
        "border-width:0px 0px 0.5px 0px;border-color: #e8e8e8;}"));
}

void CallLogView::InsertItemToTable(const CALL_LOG_SESSION& call, int row)
{
    KVStyleTableWidget* table = ui->callLogTableWidget;
    // The fallback name is the same in every language.
    const QString name = call.strContactName.isEmpty() ? QStringLiteral("unknown") : call.strContactName;
    auto* nameItem = new QTableWidgetItem(m_avatar, name);
    nameItem->setToolTip(KVPlainToolTip::Text(name));
    auto* numberItem = new QTableWidgetItem(call.strNumber);
    numberItem->setToolTip(KVPlainToolTip::Text(call.strNumber));
    QTableWidgetItem* items[] = {new QTableWidgetItem(QString::number(call.nID, 10)), nameItem, numberItem,
                                 new QTableWidgetItem(call.strDate), new QTableWidgetItem(CallTypeText(call.nCallType)),
                                 new QTableWidgetItem(call.strDuration)};
    // Column 0 is not written here. The six items go to columns 1 to 6, so their order must match
    // the header labels: the id falls under the second empty label, the duration under Time.
    // setItem gives each item to the table.
    int column = 1;
    for (QTableWidgetItem* item : items) {
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, column++, item);
    }
}

void CallLogView::AfterBatch()
{
    KVStyleTableWidget* table = ui->callLogTableWidget;
    KVRecordTableLook::FixSections(table, 0, 6);
    // Column 4 is Date; it gets the same 130 px as in InitMiddleTable, while the header goes from
    // 40 to 36 px.
    table->setColumnWidth(4, 130);
    table->verticalHeader()->setDefaultSectionSize(40);
    table->horizontalHeader()->setFixedHeight(36);
}
