/*
 * Fills a fixed table with one tile per fragment record and keeps the erase button in step with
 * the ticks. initData stores the caller's list and lays out the grid, then initControl builds the
 * tiles from it. Each tile reports its ticks by record id to slotCheckedSingleAppState, which
 * writes them into the caller's list, so the list itself carries the selection. The two buttons
 * end in signals with a page number; no page is switched here.
 */
#include "KVFragmentAppView.h"

#include "AppShowWidget.h"
#include "CSkin.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "JStyleTableWidget.h"
#include "KVCustomNOButton.h"
#include "KVMessageBox.h"
#include "KVRecordTableLook.h"
#include "ui_KVFragmentAppView.h"


KVFragmentAppView::KVFragmentAppView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::KVFragmentAppView)
    , m_pFragmentAppList(nullptr)
    , m_bIsShow(false)
{
    // The child widgets exist only after setupUi, so initView and the connects must follow it.
    ui->setupUi(this);
    initView();
    connect(ui->pushButton_back, &KVCustomNOButton::clicked, this, &KVFragmentAppView::slotClickedBackBtn);
    connect(ui->pushButton_eraseNow, &KVCustomNOButton::clicked, this, &KVFragmentAppView::slotClickedEraseNowBtn);
}

KVFragmentAppView::~KVFragmentAppView()
{
    delete ui;
}

void KVFragmentAppView::initView()
{
    EraseButtonLook::ShowImage(ui->label_image, QStringLiteral("fragment_app.png"));
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    JStyleTableWidget* table = ui->tableWidget;
    KVRecordTableLook::SetBareLook(table);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    EraseButtonLook::DressBack(ui->pushButton_back, 110, 30);
    ui->pushButton_eraseNow->SetCustomButtonBkFileName(
        QStringLiteral("button110_2_normal.png"), QStringLiteral("button110_hover.png"),
        QStringLiteral("button110_pressing.png"), QString(), QStringLiteral("button110_disable.png"));
    const QColor white(255, 255, 255);
    ui->pushButton_eraseNow->SetCustomButtonTextColor(white, white, white, white, white);
    ui->pushButton_eraseNow->SetCustomButtonTextPos(QRect(0, 0, 110, 30));
    ui->pushButton_back->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_eraseNow->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
}

void KVFragmentAppView::initData(QList<PHOTO_INFO>* list)
{
    // Only the pointer is kept: the list must stay alive while tiles can still report ticks, since
    // each tick is written through it.
    m_pFragmentAppList = list;
    JStyleTableWidget* table = ui->tableWidget;
    table->clear();
    table->setColumnCount(kColumns);
    table->setRowCount(kRows);
    table->scrollToTop();
    // Columns of 150 and rows of 140 leave space around the 130 by 78 tiles.
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, 150);
    for (int row = 0; row < kRows; ++row)
        table->setRowHeight(row, 140);
    initControl();
}

void KVFragmentAppView::initControl()
{
    if (!m_pFragmentAppList || m_pFragmentAppList->isEmpty())
        return;
    // Only the records the list holds, seventeen at most.
    const int tiles = qMin(kTiles, m_pFragmentAppList->size());
    for (int k = 0; k < tiles; ++k) {
        const PHOTO_INFO& record = m_pFragmentAppList->at(k);
        auto* tile = new AppShowWidget(record.strFilePath, record.strIconPath, record.bIsChecked, int(record.nID),
                                       int(record.llFileSize));
        tile->setFixedSize(130, 78);
        connect(tile, &AppShowWidget::signalAppIsChecked, this, &KVFragmentAppView::slotCheckedSingleAppState);
        // Tiles fill row by row: k = 7 goes to row 1, column 2, and the last possible one, k = 16,
        // to row 3, column 1. The table owns the tile from here on.
        ui->tableWidget->setCellWidget(k / kColumns, k % kColumns, tile);
    }
    // Records can arrive already ticked, so the button is set once before any click.
    checkEreaseButtonState();
}

void KVFragmentAppView::checkEreaseButtonState()
{
    // A null list counts as no records, which disables the button; the loop stops at the first
    // ticked one.
    const int count = m_pFragmentAppList ? m_pFragmentAppList->size() : 0;
    bool ticked = false;
    for (int i = 0; i < count && !ticked; ++i)
        ticked = m_pFragmentAppList->at(i).bIsChecked;
    ui->pushButton_eraseNow->SetCustomButtonEnable(ticked);
}

void KVFragmentAppView::slotCheckedSingleAppState(int aId, bool check)
{
    const int count = m_pFragmentAppList ? m_pFragmentAppList->size() : 0;
    // An id that is not in the list changes no record; the button is refreshed all the same.
    for (int i = 0; i < count; ++i) {
        if ((*m_pFragmentAppList)[i].nID == quint64(aId)) {
            (*m_pFragmentAppList)[i].bIsChecked = check;
            break;
        }
    }
    checkEreaseButtonState();
}

void KVFragmentAppView::slotClickedBackBtn()
{
    // A refusal ends here, with the tabs and the ticks as they were.
    if (!KVMessageBox::askYesNo(
            tr("If you go back, the scanning result won't be saved. Are you sure you want to go back?"), tr("Warning"),
            this, QStringLiteral("/tip_warning.png")))
        return;
    EraseShell::SetTabsEnabled(true);
    emit signalClickedBack(0);
}

void KVFragmentAppView::slotClickedEraseNowBtn()
{
    emit signalClickedErase(3);
}

bool KVFragmentAppView::FragmentIsShow()
{
    return m_bIsShow;
}

void KVFragmentAppView::InitShowEventData()
{
    m_bIsShow = true;
}

void KVFragmentAppView::InitHideEventData()
{
    m_bIsShow = false;
}
