/*
 * Shows voice memos as a grid of tiles and keeps widgets only for rows near the visible part.
 * ShowAllVoiceMemo has to run after the list changes: it collects the record pointers, resets the
 * grid and ticks, then builds the first tiles. Scrolling, resizing and showing call
 * SltAddShowCtrl, which moves the built range along. Ticks are kept in m_tileChecked because tiles
 * come and go, and tick changes are passed on to the records and reported through
 * checkCheckSignal.
 */
#include "VoiceMemos.h"
#include "ui_VoiceMemos.h"

#include "CSkin.h"
#include "CommomImgCtrlLabel.h"
#include "CommonImgCtrl.h"
#include "KVRecordTableLook.h"
#include "ScanIsOverFlag.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {
const int kColumns = 5;
const int kColumnWidth = 125; // the width and height of a selectable tile
const int kRowHeight = 132;
} // namespace

VoiceMemos::VoiceMemos(int eraseType, QList<VOICEMEMO>* list, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::VoiceMemos)
    , m_nEraseType(eraseType)
    , m_pVoiceMemoList(list)
    , m_pMenu(nullptr)
    , m_pCheckAllAction(nullptr)
    , m_pUncheckAllAction(nullptr)
{
    ui->setupUi(this);
    InitCtrl();
}

VoiceMemos::~VoiceMemos()
{
    // The menu was created without a parent, so no other widget deletes it.
    delete m_pMenu;
    delete ui;
}

void VoiceMemos::InitCtrl()
{
    m_strDefaultImage = gSkin.GetImagePath() + QStringLiteral("default_audio.png");
    JStyleTableWidget* table = ui->tableWidget;
    KVRecordTableLook::SetBareLook(table);

    m_pMenu = new QMenu;
    m_pCheckAllAction = m_pMenu->addAction(QCoreApplication::translate("QWidget", "Check All"));
    m_pUncheckAllAction = m_pMenu->addAction(QCoreApplication::translate("QWidget", "Uncheck All"));
    connect(m_pCheckAllAction, &QAction::triggered, this, &VoiceMemos::SltSelectAllVoiceMemo);
    connect(m_pUncheckAllAction, &QAction::triggered, this, &VoiceMemos::SltUnSelectVoiceMemo);
    connect(table, &JStyleTableWidget::SglRightBtnClicked, this, &VoiceMemos::ShowMenu);
    // Tiles follow the view.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &VoiceMemos::SltAddShowCtrl);
    table->installEventFilter(this);
}

void VoiceMemos::ShowAllVoiceMemo()
{
    InitData();
    UpdateVoiceMemoView();
    SltAddShowCtrl();
}

void VoiceMemos::LoadChangedData()
{
    ShowAllVoiceMemo();
}

bool VoiceMemos::DataIsChange()
{
    // Only the counts are compared, and a null list counts as 0.
    const int count = m_pVoiceMemoList ? m_pVoiceMemoList->size() : 0;
    return count != m_obLShowMemo.size();
}

void VoiceMemos::InitData()
{
    m_obLShowMemo.clear();
    if (!m_pVoiceMemoList)
        return;
    m_obLShowMemo.reserve(m_pVoiceMemoList->size());
    // The pointers refer to the list's own elements, so they hold only until the list is
    // reallocated or changed; then this has to run again.
    for (VOICEMEMO& memo : *m_pVoiceMemoList)
        m_obLShowMemo.append(&memo);
}

void VoiceMemos::UpdateVoiceMemoView()
{
    JStyleTableWidget* table = ui->tableWidget;
    // Old tiles must go before the range is reset. SltAddShowCtrl keeps a tile it finds in a cell,
    // so a leftover one would go on showing the previous memo.
    if (m_nBuiltFirst >= 0) {
        for (int row = m_nBuiltFirst; row <= m_nBuiltLast && row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column)
                table->removeCellWidget(row, column);
        }
    }
    const int count = m_obLShowMemo.size();
    m_nBuiltFirst = -1;
    m_nBuiltLast = -1;
    // One tick per memo, all set at first, with m_nCheckedTiles kept equal to the number of true
    // entries so that the slot need not recount.
    m_tileChecked = QVector<bool>(count, true);
    m_nCheckedTiles = count;
    if (count > 0 && width() > 0) {
        table->setColumnCount(kColumns);
        for (int column = 0; column < kColumns; ++column)
            table->setColumnWidth(column, kColumnWidth);
        // Rounds up so a partly filled last row counts: 11 memos give (11 + 4) / 5 = 3 rows.
        table->setRowCount((count + kColumns - 1) / kColumns);
        table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    }
}

// Builds the tiles of the rows within a page of the view and drops the
// others.
void VoiceMemos::SltAddShowCtrl()
{
    JStyleTableWidget* table = ui->tableWidget;
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    const int count = m_obLShowMemo.size();
    if (count == 0 || rows == 0 || columns == 0)
        return;
    int first = table->rowAt(0);
    int last = table->rowAt(table->viewport()->height() - 1);
    // rowAt gives -1 when no row lies at that position, for instance before the table has a usable
    // layout. The range is then estimated from the top using the widget height.
    if (first < 0 || table->viewport()->height() <= 0) {
        first = 0;
        last = std::max(height(), table->viewport()->height()) / kRowHeight;
    }
    // A view reaching below the last row also gives -1 for the bottom, and the estimate above can
    // exceed the table, so both are clamped to the last row.
    if (last < 0 || last >= rows)
        last = rows - 1;
    // One extra page is kept on either side: with rows 10 to 14 visible out of 50, page is 5 and
    // rows 5 to 19 are kept.
    const int page = last - first + 1;
    const int keepFirst = std::max(0, first - page);
    const int keepLast = std::min(rows - 1, last + page);

    // Rows built before and rows to keep: drop the first, build the second.
    const int from = m_nBuiltFirst < 0 ? keepFirst : std::min(keepFirst, m_nBuiltFirst);
    // The loop covers the old and the new range together. Going from rows 0 to 9 to rows 5 to 19
    // visits 0 to 19, drops 0 to 4, leaves 5 to 9 alone and builds 10 to 19.
    const int to = m_nBuiltFirst < 0 ? keepLast : std::min(rows - 1, std::max(keepLast, m_nBuiltLast));
    for (int row = from; row <= to; ++row) {
        const bool keep = row >= keepFirst && row <= keepLast;
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            // The last row may be partly filled: with 11 memos, only its first cell has one.
            if (index >= count)
                break;
            QWidget* tile = table->cellWidget(row, column);
            if (!keep) {
                if (tile)
                    table->removeCellWidget(row, column);
                continue;
            }
            if (!tile)
                BuildTile(row, column, index);
        }
    }
    m_nBuiltFirst = keepFirst;
    m_nBuiltLast = keepLast;
}

void VoiceMemos::BuildTile(int row, int column, int index)
{
    VOICEMEMO* memo = m_obLShowMemo.at(index);
    if (!memo)
        return;
    QWidget* tile = nullptr;
    // Erase type 1 gets tiles with a tick, restored from m_tileChecked; type 0 gets plain labels,
    // and other values get no tile. The index handed over here is the position the slot later uses
    // in m_tileChecked.
    if (m_nEraseType == 1) {
        auto* selectable = new CommonImgCtrl(m_strDefaultImage, QString::number(memo->bIsDeleted), memo->strName,
                                             m_tileChecked.at(index), true, index, memo->strName, nullptr);
        selectable->setFixedSize(125, 132);
        connect(selectable, &CommonImgCtrl::signalVideoIsChecked, this, &VoiceMemos::slotCheckedSingleAppVideoState);
        tile = selectable;
    } else if (m_nEraseType == 0) {
        tile = new CommomImgCtrlLabel(m_strDefaultImage, memo->strName, nullptr);
        tile->setFixedSize(116, 131);
    } else {
        return;
    }
    // The table takes ownership of the tile, which is why it is created without a parent, and
    // removeCellWidget disposes of it.
    ui->tableWidget->setCellWidget(row, column, tile);
}

void VoiceMemos::SetAllTiles(bool checked)
{
    if (!ScanIsOverFlag)
        return;
    if (m_nEraseType == 1) {
        // The stored ticks cover memos without a tile too, so rows built later come up right.
        // Updating them before the tiles also means a tick signal sent during the loop would find
        // nothing to count.
        std::fill(m_tileChecked.begin(), m_tileChecked.end(), checked);
        m_nCheckedTiles = checked ? m_tileChecked.size() : 0;
        const auto tiles = ui->tableWidget->viewport()->findChildren<CommonImgCtrl*>(QString(), Qt::FindDirectChildrenOnly);
        for (CommonImgCtrl* tile : tiles)
            tile->SetCheckBoxState(checked);
        // The records follow the tiles, so what is erased is what is shown.
        if (m_pVoiceMemoList) {
            for (VOICEMEMO& memo : *m_pVoiceMemoList)
                memo.bIsChecked = checked;
        }
    }
    // The box state is reported for each erase type, although ticks and records change only for
    // type 1; an empty list reports nothing.
    if (m_pVoiceMemoList && !m_pVoiceMemoList->isEmpty())
        emit checkCheckSignal(checked ? 2 : 0);
}

void VoiceMemos::SltSelectAllVoiceMemo()
{
    SetAllTiles(true);
}

void VoiceMemos::SltUnSelectVoiceMemo()
{
    SetAllTiles(false);
}

void VoiceMemos::receiveLeftCheckBoxState(bool checked)
{
    SetAllTiles(checked);
}

void VoiceMemos::slotCheckedSingleAppVideoState(QString id, bool state)
{
    if (!m_pVoiceMemoList || m_pVoiceMemoList->isEmpty())
        return;
    for (VOICEMEMO& memo : *m_pVoiceMemoList) {
        if (memo.strName == id)
            memo.bIsChecked = state;
    }
    auto* tile = qobject_cast<CommonImgCtrl*>(sender());
    // The counter moves only when the stored tick really changes, so a repeated signal cannot
    // count a tile twice. sender() yields a tile only when this runs as a slot.
    if (tile && tile->Index() >= 0 && tile->Index() < m_tileChecked.size() && m_tileChecked.at(tile->Index()) != state) {
        m_tileChecked[tile->Index()] = state;
        m_nCheckedTiles += state ? 1 : -1;
    }
    const int count = m_pVoiceMemoList->size();
    // 0 is none, 2 is all and 1 is in between: with 11 memos, 10 ticked gives 1.
    emit checkCheckSignal(m_nCheckedTiles == 0 ? 0 : (m_nCheckedTiles == count ? 2 : 1));
}

void VoiceMemos::ShowMenu()
{
    if (ScanIsOverFlag)
        PopupMenu();
}

void VoiceMemos::PopupMenu()
{
    m_pMenu->popup(QCursor::pos());
}

bool VoiceMemos::eventFilter(QObject* object, QEvent* event)
{
    if (object == ui->tableWidget && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Returning true keeps the press from the table's own handling. The scan flag is not
        // tested here; SetAllTiles tests it when an entry is chosen.
        PopupMenu();
        return true;
    }
    return QWidget::eventFilter(object, event);
}

void VoiceMemos::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A taller view can uncover rows without any scrolling, so the range is worked out again.
    SltAddShowCtrl();
}

void VoiceMemos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SltAddShowCtrl();
}
