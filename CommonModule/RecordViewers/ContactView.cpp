/*
 * Fills a contact table with name, company and first phone number, shortened to fit, with the
 * longer text in tool tips. The constructor runs InitCtrl for the look and SetTableRough for
 * columns, header and protocol; after that the base calls back with one contact and row at a time.
 * Check state is kept per record in the base, and isCheckedRow copies a clicked box into it. Rows
 * are mapped to records through RecordOfRow, so a row number must not be used as a list index.
 */
#include "ContactView.h"
#include "ui_ContactView.h"

#include "CSkin.h"
#include "KVLineDelegate.h"
#include "KVPlainToolTip.h"
#include "KVRecordTableLook.h"
#include "KVStyleTabelWidgetCheckBox.h"

#include <QHeaderView>
#include <QLabel>

namespace {
// The font used to measure texts before they are cut. It is set apart from the table's own font,
// so the pixel limits in InsertItemToTable refer to bold 14 px "Segoe UI".
QFont measuringFont()
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    return font;
}
} // namespace

ContactView::ContactView(int eraseType, QList<CONTACT_INFO>* list, QWidget* parent)
    : KVRecordListTable<CONTACT_INFO>(eraseType, list, parent)
    , ui(new Ui::ContactView)
{
    ui->setupUi(this);
    InitCtrl();
}

ContactView::~ContactView()
{
    delete ui;
}

void ContactView::InitCtrl()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    table->clear();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(QStringLiteral(
        "background-color:rgb(255,255,255); alternate-background-color:rgb(245,245,245);color: rgb(97, 108, 114);"
        "selection-color: rgb(97, 108, 114);selection-background-color: rgb(229, 242, 255);"
        "gridline-color: rgb(255,255,255);border-color: rgb(238, 238, 238);border: 0px solid #eeeeee;"));
    table->setIconSize(QSize(26, 26));
    setFont(gSkin.GetFontStyle(CSkin::FontStyle(1)));
    table->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(gSkin.GetColorStyle(CSkin::ColorStyle(1))));
    setPalette(palette);
    m_avatar = KVRecordTableLook::AvatarIcon();
    auto* rule = new QLabel(this);
    rule->setFixedSize(1, 477);
    rule->setStyleSheet(QStringLiteral("QLabel{background-color: #e6e6e6;}"));
    // The line is placed by fixed coordinates, so it does not move when the view is resized.
    rule->move(653, 0);
    SetTableRough();
}

void ContactView::SetTableRough()
{
    KVStyleTableWidget* table = ui->roughTWdg;
    KVRecordTableLook::SetColumns(table, {60, 20, 24, 136, 160, 150, 160});
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KVRecordTableLook::FixSections(table, 1, 5);
    table->setHorizontalHeaderLabels({QString(), QString(), QString(), tr("Name"), tr("Company"), tr("Phone"), tr("Email")});
    table->horizontalHeader()->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    table->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section {background-color: transparent;border: 0px solid #eeeeee;color: #616c72;"
        "border-width:0px 0px 0.5px 0px;border-color: #e8e8e8;}"));
    table->verticalHeader()->setDefaultSectionSize(40);
    table->setItemDelegate(new KVLineDelegate(table));
    table->setFocusPolicy(Qt::NoFocus);
    Setup setup;
    // No extra slot runs on a cell click, as there is no detail to update; this has to be set
    // before InitProtocol.
    setup.cellClickSlot = nullptr;
    InitProtocol(table, setup);
}

void ContactView::InsertItemToTable(const CONTACT_INFO& contact, int row)
{
    KVStyleTableWidget* table = ui->roughTWdg;
    const QFont font = measuringFont();

    auto* nameItem = new QTableWidgetItem(m_avatar, KVRecordTableLook::Elided(font, contact.strName, 80));
    nameItem->setToolTip(KVPlainToolTip::Text(contact.strName));
    nameItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Only a real company name is cut to 120 px; an empty one is replaced by the translated
    // "Unknown".
    const QString company = contact.strText1.isEmpty() ? tr("Unknown")
                                                       : KVRecordTableLook::Elided(font, contact.strText1, 120);
    auto* companyItem = new QTableWidgetItem(company);
    companyItem->setToolTip(KVPlainToolTip::Text(contact.strText1));

    auto* phoneItem = new QTableWidgetItem;
    // first() needs a non-empty list, so a contact without numbers keeps a blank phone cell.
    // simplified() trims the ends and reduces inner runs of white space to one space: "  555
    // 0100 " becomes "555 0100".
    if (!contact.obLPhoneNumber.isEmpty()) {
        const QString phone = contact.obLPhoneNumber.first().simplified();
        phoneItem->setText(KVRecordTableLook::Elided(font, phone, 130));
        phoneItem->setToolTip(KVPlainToolTip::Text(phone));
    }

    QTableWidgetItem* items[] = {new QTableWidgetItem, nameItem, companyItem, phoneItem, new QTableWidgetItem};
    // The five items take columns 2 to 6, which puts the name in column 3 under its label. The
    // array order must follow the header; columns 0 and 1 are not written here.
    int column = 2;
    for (QTableWidgetItem* item : items) {
        // The name keeps the left alignment set above, next to its avatar.
        if (item != nameItem)
            item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, column++, item);
    }
}

// A row's box keeps the user's click; contacts go as a whole category, so
// nothing is reported.
void ContactView::isCheckedRow(int row, int column)
{
    // The boxes are in column 0; clicks elsewhere in the row leave the check state alone.
    if (column != 0)
        return;
    // A row without a check cell is skipped. Any state other than unchecked, so also a partial
    // one, is stored as checked.
    if (KVStyleTabelWidgetCheckBox* cell = CheckCell(row))
        SetRecordChecked(RecordOfRow(row), cell->checkState() != Qt::Unchecked);
}
