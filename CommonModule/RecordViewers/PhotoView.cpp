/*
 * Groups a photo list by local day, newest first, and builds the widgets of a day when they are
 * needed. The constructors just tick every record; ensureContent, called on the first show or use,
 * has InitComboBox sort the records into days and InitData build the first groups. Scrolling then
 * loads more cells through loadBatchAt and trims them through keepCellsNearView. A built group
 * holds its own tick state, while m_obLDayState holds that of a day without one; dayState and
 * setDayChecked cover both cases.
 */
#include "PhotoView.h"
#include "LogCategories.h"

#include "CSkin.h"
#include "ImagePreviewControls.h"
#include "PhotoDayNamer.h"
#include "KVCheckIndicatorStyle.h"
#include "ScanRecords.h"
#include "ui_PhotoView.h"

#include <QDebug>
#include <QHash>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

QString checkBoxRules()
{
    return KVCheckIndicatorStyle::Rules("border-image", {"checkState1.png", "checkState4.png", "checkState2.png",
                                                         "checkState5.png", "checkState3.png", "checkState6.png"});
}

// The first three are amounts asked of initData: at the start, when a single day is opened, and on
// scrolling. ScrollStep is the scroll distance that each further batch waits for.
const int FirstBatch = 30;
const int DayBatch = 40;
const int NextBatch = 20;
const int ScrollStep = 270;

} // namespace

PhotoView::PhotoView(int eraseType, QList<PHOTO_INFO>* list, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::PhotoView)
    , m_nEraseType(eraseType)
    , m_pPhotoList(list)
    , m_nIndexId(0)
    , m_pGroupLayout(nullptr)
    , m_nShowMode(0)
    , m_nCurrentDate(0)
    , m_nLoadTimes(0)
    , m_bContentBuilt(false)
{
    construct(true);
}

PhotoView::PhotoView(int eraseType, QList<PHOTO_INFO>* list, int indexId, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::PhotoView)
    , m_nEraseType(eraseType)
    , m_pPhotoList(list)
    , m_nIndexId(indexId)
    , m_pGroupLayout(nullptr)
    , m_nShowMode(0)
    , m_nCurrentDate(0)
    , m_nLoadTimes(0)
    , m_bContentBuilt(false)
{
    construct(false);
}

PhotoView::~PhotoView() = default;

// Shared by both constructors. The list must not be null, as its records are written here.
void PhotoView::construct(bool fixedIndicator)
{
    ui->setupUi(this);
    InitCtrl();
    // The days and their groups come when the view is first shown or used;
    // until then every record is ticked, as the boxes say.
    for (PHOTO_INFO& photo : *m_pPhotoList)
        photo.bIsChecked = true;
    // setChecked emits no clicked signal, so the slots connected in InitCtrl stay quiet and the
    // days are not built yet.
    if (!m_pPhotoList->isEmpty()) {
        ui->checkBox_currentDatePhoto->setChecked(true);
        ui->checkBox_selectAll->setChecked(true);
    }

    ui->checkBox_selectAll->setFont(gSkin.GetFontStyle(CSkin::FontStyle(7)));
    ui->comboBox->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    const QString indicator = fixedIndicator ? QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}")
                                             : QString();
    ui->checkBox_selectAll->setStyleSheet(checkBoxRules()
                                          + QStringLiteral("QCheckBox{spacing: 10px;color: QColor(78, 78, 78);}")
                                          + indicator);
    ui->checkBox_currentDatePhoto->setStyleSheet(checkBoxRules() + indicator);
}

QString PhotoView::DayOf(const PHOTO_INFO& photo)
{
    // Makes a namer for one record. For a whole list one namer should be kept, as InitComboBox
    // does, so that the offsets and names it has learnt are used again.
    return PhotoDayNamer().dayOf(photo);
}

// The translated word is for display; the day lists keep the empty string.
QString PhotoView::DayText(const QString& day)
{
    return day.isEmpty() ? tr("unknown") : day;
}

void PhotoView::ensureContent()
{
    if (m_bContentBuilt)
        return;
    // Set before the building, because filling the combo box can change its index and call
    // slotComboBox, which comes back here.
    m_bContentBuilt = true;
    // InitData reads the day lists that InitComboBox makes, so the order matters.
    InitComboBox();
    InitData();
}

void PhotoView::showEvent(QShowEvent* event)
{
    ensureContent();
    QWidget::showEvent(event);
}

// Returns the day's group, building it hidden and without asking for cells; callers fill and show
// it.
ImagePreviewControls* PhotoView::group(int day)
{
    ImagePreviewControls* built = m_obLPreviewControls.at(day);
    if (built)
        return built;
    built = new ImagePreviewControls(m_pPhotoList, m_obLDate.at(day), m_obLDateCount.at(day), m_nEraseType, this,
                                     this);
    built->setRecordIndexes(m_obLDateRecords.at(day));
    // A day without a group is either 2 or 0, since InitComboBox and setDayChecked write nothing
    // else, so the unticked case is the one to pass on.
    if (m_obLDayState.at(day) == 0)
        built->setImagePreviewControlCheckBoxStates(false);
    // In day order among the groups built so far.
    int position = 0;
    // Counts the built groups of newer days. With days 0, 1 and 5 built, day 3 gets position 2,
    // before day 5 and before the closing stretch.
    for (int i = 0; i < day; ++i)
        position += m_obLPreviewControls.at(i) ? 1 : 0;
    m_pGroupLayout->insertWidget(position, built, 0, Qt::AlignTop);
    built->hide();
    m_obLPreviewControls[day] = built;
    return built;
}

// 2 means all ticked, 0 none, anything else some. Once a group exists its own state counts, and
// the entry in m_obLDayState is no longer kept up to date.
int PhotoView::dayState(int day)
{
    ImagePreviewControls* built = m_obLPreviewControls.at(day);
    return built ? built->getPreviewControlCheckBoxStates() : m_obLDayState.at(day);
}

void PhotoView::setDayChecked(int day, bool checked)
{
    if (ImagePreviewControls* built = m_obLPreviewControls.at(day)) {
        built->setImagePreviewControlCheckBoxStates(checked);
        built->setImageControlStates(checked);
        return;
    }
    if (m_nEraseType == 0)
        return;
    m_obLDayState[day] = checked ? 2 : 0;
    // There are no cells to write the ticks, so the records' flags are set directly.
    for (int position : m_obLDateRecords.at(day))
        (*m_pPhotoList)[position].bIsChecked = checked;
}

void PhotoView::InitCtrl()
{
    m_pGroupLayout = new QVBoxLayout;
    // Groups stand at the top, one under the other; the rest of the room
    // goes below the last one.
    m_pGroupLayout->addStretch(1);
    ui->scrollAreaWidgetContents->setLayout(m_pGroupLayout);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_nEraseType == 0) {
        ui->widget_12->setMaximumHeight(0);
        ui->widget_12->setMinimumHeight(0);
        ui->checkBox_currentDatePhoto->hide();
    }
    connect(ui->scrollArea, &KVStyleScrollArea::signalScrollPoint, this, &PhotoView::onSliderChanged);
    connect(ui->comboBox, qOverload<int>(&KVStyleComboBox::currentIndexChanged), this, &PhotoView::slotComboBox);
    // clicked is sent for user clicks and not for setCheckState, so the boxes can be set from code
    // without running these slots.
    connect(ui->checkBox_currentDatePhoto, &QCheckBox::clicked, this, &PhotoView::slotCheckBoxCurrentDate);
    connect(ui->checkBox_selectAll, &QCheckBox::clicked, this, &PhotoView::slotCheckBoxSelectAll);
}

void PhotoView::InitComboBox()
{
    // These lists run in parallel, one entry per day. Combo index 0 stands for all days, so day d
    // is entry d + 1.
    m_obLDate.clear();
    m_obLDateCount.clear();
    m_obLDateRecords.clear();
    m_obLDayState.clear();
    clearGridLayout();
    if (m_pPhotoList->isEmpty())
        return;

    // One pass: each record's day, its records and their count.
    QHash<QString, int> dayIndex;
    QList<QString> days;
    QList<QVector<int>> records;
    PhotoDayNamer namer;
    for (int i = 0; i < m_pPhotoList->size(); ++i) {
        PHOTO_INFO& photo = (*m_pPhotoList)[i];
        photo.strDate = namer.dayOf(photo);
        photo.bIsChecked = true;
        auto found = dayIndex.constFind(photo.strDate);
        int index;
        if (found == dayIndex.constEnd()) {
            index = days.size();
            dayIndex.insert(photo.strDate, index);
            days.append(photo.strDate);
            records.append(QVector<int>());
        } else {
            index = found.value();
        }
        // Positions in the photo list are stored, so the list must not be reordered or shortened
        // while the view uses it.
        records[index].append(i);
    }
    // Newest day first (the days are distinct, so the order is total).
    QVector<int> order(days.size());
    // Sorts indexes so that days and records stay paired. The text form sorts like the date, and
    // the empty day comes last: "2020-01-02", "2021-03-04" and "" give the order 1, 0, 2.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&days](int a, int b) { return days.at(b) < days.at(a); });
    for (int index : qAsConst(order)) {
        m_obLDate.append(days.at(index));
        m_obLDateCount.append(records.at(index).size());
        m_obLDateRecords.append(records.at(index));
    }
    // Matches the flags, which the pass above has set to ticked for every record.
    m_obLDayState.fill(2, m_obLDate.size());

    QStringList items;
    items << tr("All Files");
    for (const QString& day : qAsConst(m_obLDate))
        items << DayText(day);
    ui->comboBox->AddItems(items);
    ui->checkBox_currentDatePhoto->setChecked(true);
    ui->checkBox_selectAll->setChecked(true);
}

void PhotoView::InitData()
{
    clearGridLayout();
    if (m_obLDate.isEmpty())
        return;
    // Groups are built as their turn comes, like their cells: the first
    // batch's days and the day after them.
    for (int i = 0; i < m_obLDate.size(); ++i)
        m_obLPreviewControls.append(nullptr);
    int total = 0;
    int day = 0;
    // Days of 12, 10 and 20 pictures bring the total to 12, 22 and 42 when initData returns what
    // was asked for, so three groups are shown.
    while (day < m_obLDate.size() && total < FirstBatch) {
        total += group(day)->initData(0, qMin(m_obLDateCount.at(day), FirstBatch));
        group(day)->show();
        ++day;
    }
    // The next group is built but stays hidden, without cells, until scrolling reaches it.
    if (day < m_obLDate.size())
        group(day);
    ++m_nLoadTimes;
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void PhotoView::slotComboBox(int index)
{
    ensureContent();
    // An index equal to the number of groups is valid, because entry 0 is not a day.
    if (index < 0 || index > m_obLPreviewControls.size())
        return;
    if (index >= 1) {
        m_nCurrentDate = index - 1;
        for (ImagePreviewControls* built : qAsConst(m_obLPreviewControls)) {
            if (built)
                built->hide();
        }
        ImagePreviewControls* group = this->group(m_nCurrentDate);
        if (!group->loadFinshed())
            group->initData(0, qMin(m_obLDateCount.at(m_nCurrentDate), DayBatch));
        setBoxState(ui->checkBox_currentDatePhoto, group->getPreviewControlCheckBoxStates());
        m_nShowMode = 1;
        group->show();
    } else {
        // Days without a group are left alone here; loadBatchAt builds them as scrolling goes on.
        for (ImagePreviewControls* built : qAsConst(m_obLPreviewControls)) {
            if (built)
                built->show();
        }
        setPhotoDataCheck();
        m_nShowMode = 0;
    }
    // The bar is reset first because keepCellsNearView reads its value.
    ui->scrollArea->verticalScrollBar()->setValue(0);
    keepCellsNearView();
}

void PhotoView::onSliderChanged(int, int y)
{
    ensureContent();
    // Loading comes before trimming, since new cells change the height and place of the groups.
    loadBatchAt(y);
    keepCellsNearView();
}

void PhotoView::loadBatchAt(int y)
{
    if (m_nShowMode == 0) {
        // y falls below zero as the content moves up. After one load the next batch comes at -270,
        // after two at -540.
        if (y > -ScrollStep * m_nLoadTimes)
            return;
    } else if (y + ui->scrollArea->verticalScrollBar()->maximum() != 0) {
        // With a single day on show, more is loaded at the very bottom, where y is minus the bar's
        // maximum.
        return;
    }
    if (m_obLDate.isEmpty() || m_obLPreviewControls.isEmpty())
        return;
    if (m_nShowMode == 1) {
        ImagePreviewControls* group = m_obLPreviewControls.value(m_nCurrentDate);
        if (group && !group->loadFinshed())
            group->initData(0, qMin(m_obLDateCount.at(m_nCurrentDate), NextBatch));
        // Leaves m_nLoadTimes alone, so the thresholds for all days do not move while one day is
        // shown.
        return;
    }
    int total = 0;
    for (int i = 0; i < m_obLPreviewControls.size(); ++i) {
        // Finished days are passed over, and a day without a group gets one below. The loop goes
        // on over further days until initData has returned 20 or more in all.
        if (m_obLPreviewControls.at(i) && m_obLPreviewControls.at(i)->loadFinshed())
            continue;
        ImagePreviewControls* group = this->group(i);
        total += group->initData(0, qMin(m_obLDateCount.at(i), NextBatch));
        group->show();
        if (total >= NextBatch)
            break;
    }
    ++m_nLoadTimes;
}

void PhotoView::keepCellsNearView()
{
    // Groups are placed where their grown grids put them.
    m_pGroupLayout->activate();
    const QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    const int screen = ui->scrollArea->viewport()->height();
    if (screen <= 0)
        return;
    // The range reaches two screens above the visible one and two below it. At value 1000 with a
    // screen of 400 it runs from 200 to 2200.
    const int top = bar->value() - 2 * screen;
    const int bottom = bar->value() + 3 * screen;
    for (ImagePreviewControls* group : qAsConst(m_obLPreviewControls)) {
        if (!group || group->cells().isEmpty() || group->isHidden())
            continue;
        // The range is turned into the group's own coordinates: for a group at y 500, 200 to 2200
        // becomes -300 to 1700.
        group->keepCellsBetween(top - group->y(), bottom - group->y());
    }
}

// Without any days both flags stay true and the answer is 2. One day at 2 and one at 0 give 1.
int PhotoView::aggregateState()
{
    bool allChecked = true;
    bool allUnchecked = true;
    for (int day = 0; day < m_obLPreviewControls.size(); ++day) {
        const int state = dayState(day);
        allChecked = allChecked && state == 2;
        allUnchecked = allUnchecked && state == 0;
    }
    if (allChecked)
        return 2;
    return allUnchecked ? 0 : 1;
}

void PhotoView::setBoxState(QCheckBox* box, int state)
{
    box->setCheckState(state == 0 ? Qt::Unchecked : state == 2 ? Qt::Checked : Qt::PartiallyChecked);
}

void PhotoView::setPhotoDataCheck()
{
    setBoxState(ui->checkBox_currentDatePhoto, aggregateState());
}

// Sets the select-all box from all days, whichever day is on show, and reports the same state. A
// view with an index id above 0 sends it along, so the receiver can tell several views apart.
void PhotoView::getImagePreviewControlStates()
{
    const int state = aggregateState();
    setBoxState(ui->checkBox_selectAll, state);
    if (m_nIndexId > 0)
        emit checkCheckSignal(state, m_nIndexId);
    else
        emit checkCheckSignal(state);
}

void PhotoView::setTwoCheckBoxStates()
{
    ensureContent();
    const int index = ui->comboBox->currentIndex();
    if (index < 0 || index > m_obLPreviewControls.size())
        return;
    // The current-date box follows the entry chosen in the combo box, while the select-all box
    // covers the whole list.
    if (index == 0)
        setPhotoDataCheck();
    else
        setBoxState(ui->checkBox_currentDatePhoto, dayState(index - 1));
    getImagePreviewControlStates();
}

void PhotoView::slotCheckBoxSelectAll(bool checked)
{
    ensureContent();
    // A box that was once partially checked stays tri-state in Qt, so a click can land on the
    // partial state. Setting both boxes outright leaves them checked or unchecked.
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    ui->checkBox_currentDatePhoto->setCheckState(state);
    ui->checkBox_selectAll->setCheckState(state);
    for (int day = 0; day < m_obLPreviewControls.size(); ++day) {
        if (ImagePreviewControls* group = m_obLPreviewControls.at(day)) {
            group->setImageControlStates(checked);
            group->setImagePreviewControlCheckBoxStates(checked);
        } else {
            // The state and flags stored here are what a group built later starts from.
            setDayChecked(day, checked);
        }
    }
    update();
}

void PhotoView::slotCheckBoxCurrentDate(bool checked)
{
    ensureContent();
    if (m_nEraseType == 0) {
        // The read-only view puts the tick back and changes no record.
        ui->checkBox_currentDatePhoto->setChecked(true);
        return;
    }
    const int index = ui->comboBox->currentIndex();
    if (index < 0 || index > m_obLPreviewControls.size())
        return;
    if (index >= 1) {
        setDayChecked(index - 1, checked);
    } else {
        for (int day = 0; day < m_obLPreviewControls.size(); ++day)
            setDayChecked(day, checked);
    }
    // Brings the select-all box in line and reports the new state.
    getImagePreviewControlStates();
}

void PhotoView::receiveLeftCheckBoxState(bool checked)
{
    if (m_nEraseType != 0)
        slotCheckBoxSelectAll(checked);
}

void PhotoView::receiveLeftCheckBoxState(bool checked, int indexId)
{
    // Views with different ids can listen to one signal; each reacts to its own id.
    if (indexId == m_nIndexId)
        receiveLeftCheckBoxState(checked);
    else
        qCDebug(lcCommon) << "m_nIndexId========" << m_nIndexId << "=====indexId====" << indexId;
}

void PhotoView::RefreshCheckBoxInit(bool checked)
{
    // Nothing to build while every record stays ticked.
    if (!checked && m_nEraseType != 0)
        slotCheckBoxSelectAll(false);
}

void PhotoView::clearGridLayout()
{
    for (ImagePreviewControls* group : qAsConst(m_obLPreviewControls)) {
        if (!group)
            continue;
        group->deleteImageControl();
        m_pGroupLayout->removeWidget(group);
        // The group is deleted at once and not through the event loop, so this must not run from a
        // signal that one of the groups is sending.
        delete group;
    }
    m_obLPreviewControls.clear();
}

// Builds the content if needed. An entry is null while its day has no group, so callers must test
// it.
const QList<ImagePreviewControls*>& PhotoView::groups()
{
    ensureContent();
    return m_obLPreviewControls;
}

const QList<QString>& PhotoView::days()
{
    ensureContent();
    return m_obLDate;
}

int PhotoView::loadTimes()
{
    ensureContent();
    return m_nLoadTimes;
}
