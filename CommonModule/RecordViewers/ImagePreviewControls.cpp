/*
 * Builds the photo grid of one group and keeps its ticks in step with the header box. initData
 * walks the group's list positions, flags each record it takes and makes a cell for it, and
 * keepCellsBetween later deletes the cells of rows out of view and rebuilds them on return. That
 * works because ticks live in the records, not in the widgets: the header is worked out from the
 * records of the cells made so far, and its state is written back to the records that have no cell
 * yet. m_obLImageControls and m_obLCellRecords run in parallel, one entry per slot.
 */
#include "ImagePreviewControls.h"

#include "EraseImageControls.h"
#include "KVCheckIndicatorStyle.h"
#include "PhotoView.h"
#include "ScanRecords.h"
#include "ui_ImagePreviewControls.h"

#include <QSpacerItem>

#include <cmath>

namespace {
// A slot is a cell's running number in the grid: slot / Columns is its row and slot % Columns its
// column, so slot 7 sits in row 1, column 2.
const int Columns = 5;
}

// The list and the owner are borrowed and must outlive the group; the owner may be null. The group
// remembers positions in the list, so removing or reordering records would make those positions
// name other photos.
ImagePreviewControls::ImagePreviewControls(QList<PHOTO_INFO>* list, const QString& date, int count, int eraseType,
                                           PhotoView* owner, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ImagePreviewControls)
    , m_pPhotoList(list)
    , m_strDate(date.isNull() ? QLatin1String("") : date)
    , m_nPhotoCount(qMax(0, count))
    , m_nEraseType(eraseType)
    , m_pOwner(owner)
    , m_nPlacedCount(0)
    , m_nLoadedCount(0)
    , m_bLoadFinished(false)
    , m_bGroupChecked(true)
    , m_pFillSpacer(nullptr)
    , m_bFillerAdded(false)
    , m_bIndexesKnown(false)
    , m_nNextIndex(0)
{
    ui->setupUi(this);
    // The box is only 20 px wide, so the day is shown beside it as text on
    // every page; a read-only page shows no box.
    if (m_nEraseType == 0)
        ui->checkBox_Date->hide();
    else
        ui->label_DateNum_2->setStyleSheet(QStringLiteral("color: #787878; padding-left: 6px;"));
    init();
}

ImagePreviewControls::~ImagePreviewControls()
{
    // Once added, the spacer belongs to the grid layout, which deletes it; before that nobody else
    // owns it.
    if (!m_bFillerAdded)
        delete m_pFillSpacer;
}

void ImagePreviewControls::init()
{
    m_bLoadFinished = false;
    m_nPlacedCount = 0;
    m_nLoadedCount = 0;
    m_bGroupChecked = true;
    m_obLImageControls.clear();
    m_pFillSpacer = new QSpacerItem(5, 5, QSizePolicy::Expanding, QSizePolicy::Expanding);

    // A group is as high as its rows: the room left in the view stays
    // below the last group, not under each one.
    ui->verticalSpacer->changeSize(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui->widget_2->setMinimumWidth(400);
    ui->widget->setMinimumWidth(600);
    ui->widget->setMaximumWidth(600);
    ui->gridLayout->setSpacing(8);

    const QString day = PhotoView::DayText(m_strDate);
    ui->checkBox_Date->setToolTip(day);
    ui->label_DateNum_2->setText(day);
    ui->label_DateNum->setText(tr("%1 photos").arg(m_nPhotoCount));

    ui->checkBox_Date->setChecked(true);
    const QString style = KVCheckIndicatorStyle::Rules(
        "border-image", {"checkbox2_normal.png", "checkbox2_hover.png", "checkbox2_selected.png",
                         "checkbox2_selected_hover.png", "checkbox2_half_selected.png", "checkbox2_half_selected_hover.png"});
    ui->checkBox_Date->setStyleSheet(style + QStringLiteral("QCheckBox{spacing: 10px;color: QColor(78, 78, 78);}"
                                                            "QCheckBox::indicator{width: 12px; height: 12px;}"));
    ui->checkBox_Date->setFixedSize(20, 20);

    connect(ui->checkBox_Date, &QCheckBox::clicked, this, &ImagePreviewControls::slotCheckBoxChange);
}

// Leaves m_nNextIndex where it is, so the positions have to be set before the first initData;
// later the walk would resume in the middle of the new list.
void ImagePreviewControls::setRecordIndexes(const QVector<int>& indexes)
{
    m_obLIndexes = indexes;
    m_bIndexesKnown = true;
}

// The list is scanned once at most; records appended to it afterwards are not picked up.
void ImagePreviewControls::ensureIndexes()
{
    if (m_bIndexesKnown)
        return;
    for (int i = 0; i < m_pPhotoList->size(); ++i) {
        if (m_pPhotoList->at(i).strDate == m_strDate)
            m_obLIndexes.append(i);
    }
    m_bIndexesKnown = true;
}

// Returns the number of cells this call made, or -1 for an empty range. The walk resumes at
// m_nNextIndex, so repeated calls continue with the next photos instead of starting over.
int ImagePreviewControls::initData(int from, int to)
{
    // A partly ticked header counts as ticked, the same rule setHeaderState applies to records
    // without a cell.
    m_bGroupChecked = ui->checkBox_Date->checkState() != Qt::Unchecked;
    if (to <= from)
        return -1;
    ensureIndexes();
    int made = 0;
    while (m_nNextIndex < m_obLIndexes.size() && !m_bLoadFinished && made < to) {
        const int position = m_obLIndexes.at(m_nNextIndex++);
        if (position >= m_pPhotoList->size())
            break;
        PHOTO_INFO& record = (*m_pPhotoList)[position];
        // A flagged record has been taken already. It is passed over for good, since the index has
        // moved on.
        if (record.strDate != m_strDate || record.bFlag)
            continue;
        record.bIsChecked = m_bGroupChecked;
        record.bFlag = true;
        // The position must be stored before makeCell runs, which looks up its record by slot in
        // this list.
        m_obLCellRecords.append(position);
        m_obLImageControls.append(makeCell(m_nPlacedCount));
        m_obLLiveRows.insert(m_nPlacedCount / Columns);
        ++made;
        ++m_nLoadedCount;
        ++m_nPlacedCount;
        if (m_nLoadedCount >= m_nPhotoCount)
            m_bLoadFinished = true;
    }
    const int items = m_nPlacedCount;
    // A short first row is padded so that its cells stay at the left: with 3 cells the spacer
    // starts at column 3 and spans 2 columns.
    if (items <= 4 && !m_bFillerAdded) {
        ui->gridLayout->addItem(m_pFillSpacer, 0, items, 1, 5 - items);
        m_bFillerAdded = true;
        ui->gridLayout->setContentsMargins(10, 10, 20, 0);
    }
    return made;
}

EraseImageControls* ImagePreviewControls::makeCell(int slot)
{
    // The cell takes its state from its record.
    auto* cell = new EraseImageControls(&(*m_pPhotoList)[m_obLCellRecords.at(slot)], m_nEraseType, this);
    connect(cell, &EraseImageControls::onCheckBoxStateChange, this, &ImagePreviewControls::slotCheckAllControlState);
    cell->initPhotoData();
    cell->loadPhoto();
    ui->gridLayout->addWidget(cell, slot / Columns, slot % Columns);
    // An emptied row and column keep their room.
    ui->gridLayout->setRowMinimumHeight(slot / Columns, cell->height());
    if (slot < Columns)
        ui->gridLayout->setColumnMinimumWidth(slot, cell->width());
    cell->show();
    return cell;
}

// The slot stays in the list as null and its record position is kept, which is all restoreRow
// needs. The last row may be short: with 7 cells, row 1 covers slots 5 and 6 only. Updating
// m_obLLiveRows is left to the caller.
void ImagePreviewControls::releaseRow(int row)
{
    const int end = qMin(m_obLImageControls.size(), (row + 1) * Columns);
    for (int slot = row * Columns; slot < end; ++slot) {
        if (EraseImageControls* cell = m_obLImageControls.at(slot)) {
            ui->gridLayout->removeWidget(cell);
            delete cell;
            m_obLImageControls[slot] = nullptr;
        }
    }
}

void ImagePreviewControls::restoreRow(int row)
{
    const int end = qMin(m_obLImageControls.size(), (row + 1) * Columns);
    for (int slot = row * Columns; slot < end; ++slot) {
        if (!m_obLImageControls.at(slot))
            m_obLImageControls[slot] = makeCell(slot);
    }
}

bool ImagePreviewControls::loadFinshed()
{
    return m_bLoadFinished;
}

// The numbers are those of Qt::CheckState: 0 unticked, 1 partly ticked, 2 ticked.
int ImagePreviewControls::getPreviewControlCheckBoxStates()
{
    return int(ui->checkBox_Date->checkState());
}

void ImagePreviewControls::setHeaderState(Qt::CheckState state)
{
    // setCheckState does not emit clicked, so slotCheckBoxChange is not entered again from here.
    ui->checkBox_Date->setCheckState(state);
    // Photos of the day without a cell carry the header's state.
    ensureIndexes();
    const bool checked = state != Qt::Unchecked;
    for (int i = m_nNextIndex; i < m_obLIndexes.size(); ++i) {
        const int position = m_obLIndexes.at(i);
        if (position >= m_pPhotoList->size())
            break;
        PHOTO_INFO& record = (*m_pPhotoList)[position];
        if (record.strDate == m_strDate && !record.bFlag)
            record.bIsChecked = checked;
    }
}

void ImagePreviewControls::setImageControlStates(bool checked)
{
    if (m_nEraseType == 0)
        return;
    for (int slot = 0; slot < m_obLImageControls.size(); ++slot) {
        // A live cell is switched through its widget; for a released one the record is enough, as
        // the cell reads it when it is rebuilt.
        if (EraseImageControls* cell = m_obLImageControls.at(slot))
            cell->SetCheckBoxStatus(checked);
        else
            (*m_pPhotoList)[m_obLCellRecords.at(slot)].bIsChecked = checked;
    }
    // With no cells made yet, slotCheckAllControlState takes the header state from this flag, so
    // it has to be set first.
    m_bGroupChecked = checked;
    slotCheckAllControlState();
}

// Changes the header and the records without a cell, but neither the existing cells nor the
// owner's boxes.
void ImagePreviewControls::setImagePreviewControlCheckBoxStates(bool checked)
{
    if (m_nEraseType != 0)
        setHeaderState(checked ? Qt::Checked : Qt::Unchecked);
}

// Released slots are null, which qDeleteAll accepts. The counters, m_nNextIndex and the records'
// flags stay as they are, so the group is not ready for another initData afterwards.
void ImagePreviewControls::deleteImageControl()
{
    qDeleteAll(m_obLImageControls);
    m_obLImageControls.clear();
    m_obLCellRecords.clear();
    m_obLLiveRows.clear();
}

void ImagePreviewControls::keepCellsBetween(int top, int bottom)
{
    if (m_obLImageControls.isEmpty())
        return;
    const int rows = (m_obLImageControls.size() + Columns - 1) / Columns;
    // Row 0 stands for all rows: makeCell sets the minimum height, and it remains when the row is
    // emptied.
    const int cellHeight = ui->gridLayout->rowMinimumHeight(0);
    const int pitch = cellHeight + qMax(0, ui->gridLayout->verticalSpacing());
    const int gridTop = ui->widget_2->y() + ui->gridLayout->contentsMargins().top();
    // Row r spans [gridTop + r * pitch, gridTop + r * pitch + cellHeight].
    const int first = qMax(0, int(std::ceil(double(top - gridTop - cellHeight) / pitch)));
    const int last = qMin(rows - 1, int(std::floor(double(bottom - gridTop) / pitch)));
    for (auto it = m_obLLiveRows.begin(); it != m_obLLiveRows.end();) {
        if (*it < first || *it > last) {
            releaseRow(*it);
            it = m_obLLiveRows.erase(it);
        } else {
            ++it;
        }
    }
    for (int row = first; row <= last; ++row) {
        if (!m_obLLiveRows.contains(row)) {
            restoreRow(row);
            m_obLLiveRows.insert(row);
        }
    }
}

const QList<EraseImageControls*>& ImagePreviewControls::cells() const
{
    return m_obLImageControls;
}

void ImagePreviewControls::slotCheckBoxChange(bool check)
{
    if (m_nEraseType == 0) {
        // A read-only group undoes the click.
        ui->checkBox_Date->setChecked(true);
        return;
    }
    // The header goes first, which covers the records without a cell; the call after it covers
    // those with one.
    setHeaderState(check ? Qt::Checked : Qt::Unchecked);
    setImageControlStates(check);
    if (m_pOwner)
        m_pOwner->setTwoCheckBoxStates();
}

void ImagePreviewControls::slotCheckAllControlState()
{
    const int total = m_obLImageControls.size();
    int checked = 0;
    // Counting records instead of widgets includes the released cells. With 3 of 10 ticked the
    // header becomes partly ticked, and setHeaderState then ticks the records that have no cell
    // yet.
    for (int position : qAsConst(m_obLCellRecords))
        checked += m_pPhotoList->at(position).bIsChecked ? 1 : 0;
    Qt::CheckState state;
    if (total == 0)
        state = m_bGroupChecked ? Qt::Checked : Qt::Unchecked;
    else if (checked == total)
        state = Qt::Checked;
    else if (checked > 0)
        state = Qt::PartiallyChecked;
    else
        state = Qt::Unchecked;
    setHeaderState(state);
    if (m_pOwner)
        m_pOwner->setTwoCheckBoxStates();
}
