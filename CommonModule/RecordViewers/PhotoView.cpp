#include "PhotoView.h"
#include "LogCategories.h"

#include "CSkin.h"
#include "ImagePreviewControls.h"
#include "KVCheckIndicatorStyle.h"
#include "ScanRecords.h"
#include "ui_PhotoView.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

const quint32 SecondsTo2001 = 978307200u;

std::function<QDate()>& todayClock()
{
    static std::function<QDate()> clock;
    return clock;
}

QString dayOfSeconds(quint32 secondsSince2001)
{
    const quint32 seconds = secondsSince2001 + SecondsTo2001;   // wraps like the device's 32-bit time
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(QStringLiteral("yyyy-MM-dd"));
}

QString checkBoxRules()
{
    return KVCheckIndicatorStyle::Rules("border-image", {"checkState1.png", "checkState4.png", "checkState2.png",
                                                         "checkState5.png", "checkState3.png", "checkState6.png"});
}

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
{
    construct(false);
}

PhotoView::~PhotoView() = default;

void PhotoView::construct(bool fixedIndicator)
{
    ui->setupUi(this);
    InitCtrl();
    InitComboBox();
    InitData();

    ui->checkBox_selectAll->setFont(gSkin.GetFontStyle(CSkin::FontStyle(7)));
    ui->comboBox->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    const QString indicator = fixedIndicator ? QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}")
                                             : QString();
    ui->checkBox_selectAll->setStyleSheet(checkBoxRules()
                                          + QStringLiteral("QCheckBox{spacing: 10px;color: QColor(78, 78, 78);}")
                                          + indicator);
    ui->checkBox_currentDatePhoto->setStyleSheet(checkBoxRules() + indicator);
}

void PhotoView::SetToday(std::function<QDate()> today)
{
    todayClock() = std::move(today);
}

QString PhotoView::DayOf(const PHOTO_INFO& photo)
{
    if (photo.llTime != 0)
        return dayOfSeconds(quint32(quint64(photo.llTime) & 0xffffffffu));
    if (!photo.strDate.isEmpty())
        return dayOfSeconds(photo.strDate.toUInt(nullptr, 10));
    const QDate today = todayClock() ? todayClock()() : QDate::currentDate();
    return today.toString(QStringLiteral("yyyy-MM-dd"));
}

void PhotoView::InitCtrl()
{
    m_pGroupLayout = new QVBoxLayout;
    ui->scrollAreaWidgetContents->setLayout(m_pGroupLayout);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_nEraseType == 0) {
        ui->widget_12->setMaximumHeight(0);
        ui->widget_12->setMinimumHeight(0);
        ui->checkBox_currentDatePhoto->hide();
    }
    connect(ui->scrollArea, SIGNAL(signalScrollPoint(int, int)), this, SLOT(onSliderChanged(int, int)));
    connect(ui->comboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(slotComboBox(int)));
    connect(ui->checkBox_currentDatePhoto, SIGNAL(clicked(bool)), this, SLOT(slotCheckBoxCurrentDate(bool)));
    connect(ui->checkBox_selectAll, SIGNAL(clicked(bool)), this, SLOT(slotCheckBoxSelectAll(bool)));
}

void PhotoView::InitComboBox()
{
    m_obLDate.clear();
    m_obLDateCount.clear();
    m_obLDateRecords.clear();
    clearGridLayout();
    if (m_pPhotoList->isEmpty())
        return;

    // One pass: each record's day, its records and their count.
    QHash<QString, int> dayIndex;
    QList<QString> days;
    QList<QVector<int>> records;
    for (int i = 0; i < m_pPhotoList->size(); ++i) {
        PHOTO_INFO& photo = (*m_pPhotoList)[i];
        photo.strDate = DayOf(photo);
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
        records[index].append(i);
    }
    // Newest day first (the days are distinct, so the order is total).
    QVector<int> order(days.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&days](int a, int b) { return days.at(b) < days.at(a); });
    for (int index : qAsConst(order)) {
        m_obLDate.append(days.at(index));
        m_obLDateCount.append(records.at(index).size());
        m_obLDateRecords.append(records.at(index));
    }

    QStringList items;
    items << tr("All Files");
    items << m_obLDate;
    ui->comboBox->AddItems(items);
    ui->checkBox_currentDatePhoto->setChecked(true);
    ui->checkBox_selectAll->setChecked(true);
}

void PhotoView::InitData()
{
    clearGridLayout();
    if (m_obLDate.isEmpty())
        return;
    for (int i = 0; i < m_obLDate.size(); ++i) {
        auto* group = new ImagePreviewControls(m_pPhotoList, m_obLDate.at(i), m_obLDateCount.at(i), m_nEraseType,
                                               this, this);
        group->setRecordIndexes(m_obLDateRecords.at(i));
        m_obLPreviewControls.append(group);
        m_pGroupLayout->addWidget(group, 0, Qt::AlignTop);
        group->hide();
    }
    int total = 0;
    for (int i = 0; i < m_obLPreviewControls.size(); ++i) {
        total += m_obLPreviewControls.at(i)->initData(0, qMin(m_obLDateCount.at(i), FirstBatch));
        m_obLPreviewControls.at(i)->show();
        if (total >= FirstBatch)
            break;
    }
    ++m_nLoadTimes;
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void PhotoView::slotComboBox(int index)
{
    if (index < 0 || index > m_obLPreviewControls.size())
        return;
    if (index >= 1) {
        m_nCurrentDate = index - 1;
        for (ImagePreviewControls* group : qAsConst(m_obLPreviewControls))
            group->hide();
        ImagePreviewControls* group = m_obLPreviewControls.at(m_nCurrentDate);
        if (!group->loadFinshed())
            group->initData(0, qMin(m_obLDateCount.at(m_nCurrentDate), DayBatch));
        setBoxState(ui->checkBox_currentDatePhoto, group->getPreviewControlCheckBoxStates());
        m_nShowMode = 1;
        group->show();
    } else {
        for (ImagePreviewControls* group : qAsConst(m_obLPreviewControls))
            group->show();
        setPhotoDataCheck();
        m_nShowMode = 0;
    }
    ui->scrollArea->verticalScrollBar()->setValue(0);
    keepCellsNearView();
}

void PhotoView::onSliderChanged(int, int y)
{
    loadBatchAt(y);
    keepCellsNearView();
}

void PhotoView::loadBatchAt(int y)
{
    if (m_nShowMode == 0) {
        if (y > -ScrollStep * m_nLoadTimes)
            return;
    } else if (y + ui->scrollArea->verticalScrollBar()->maximum() != 0) {
        return;
    }
    if (m_obLDate.isEmpty() || m_obLPreviewControls.isEmpty())
        return;
    if (m_nShowMode == 1) {
        ImagePreviewControls* group = m_obLPreviewControls.value(m_nCurrentDate);
        if (group && !group->loadFinshed())
            group->initData(0, qMin(m_obLDateCount.at(m_nCurrentDate), NextBatch));
        return;
    }
    int total = 0;
    for (int i = 0; i < m_obLPreviewControls.size(); ++i) {
        ImagePreviewControls* group = m_obLPreviewControls.at(i);
        if (group->loadFinshed())
            continue;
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
    const int top = bar->value() - 2 * screen;
    const int bottom = bar->value() + 3 * screen;
    for (ImagePreviewControls* group : qAsConst(m_obLPreviewControls)) {
        if (group->cells().isEmpty() || group->isHidden())
            continue;
        group->keepCellsBetween(top - group->y(), bottom - group->y());
    }
}

int PhotoView::aggregateState() const
{
    bool allChecked = true;
    bool allUnchecked = true;
    for (ImagePreviewControls* group : m_obLPreviewControls) {
        const int state = group->getPreviewControlCheckBoxStates();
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
    const int index = ui->comboBox->currentIndex();
    if (index < 0 || index > m_obLPreviewControls.size())
        return;
    if (index == 0)
        setPhotoDataCheck();
    else
        setBoxState(ui->checkBox_currentDatePhoto, m_obLPreviewControls.at(index - 1)->getPreviewControlCheckBoxStates());
    getImagePreviewControlStates();
}

void PhotoView::slotCheckBoxSelectAll(bool checked)
{
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    ui->checkBox_currentDatePhoto->setCheckState(state);
    ui->checkBox_selectAll->setCheckState(state);
    for (ImagePreviewControls* group : qAsConst(m_obLPreviewControls)) {
        group->setImageControlStates(checked);
        group->setImagePreviewControlCheckBoxStates(checked);
    }
    update();
}

void PhotoView::slotCheckBoxCurrentDate(bool checked)
{
    if (m_nEraseType == 0) {
        ui->checkBox_currentDatePhoto->setChecked(true);
        return;
    }
    const int index = ui->comboBox->currentIndex();
    if (index < 0 || index > m_obLPreviewControls.size())
        return;
    if (index >= 1) {
        ImagePreviewControls* group = m_obLPreviewControls.at(index - 1);
        group->setImagePreviewControlCheckBoxStates(checked);
        group->setImageControlStates(checked);
    } else {
        for (ImagePreviewControls* group : qAsConst(m_obLPreviewControls)) {
            group->setImagePreviewControlCheckBoxStates(checked);
            group->setImageControlStates(checked);
        }
    }
    getImagePreviewControlStates();
}

void PhotoView::receiveLeftCheckBoxState(bool checked)
{
    if (m_nEraseType != 0)
        slotCheckBoxSelectAll(checked);
}

void PhotoView::receiveLeftCheckBoxState(bool checked, int indexId)
{
    if (indexId == m_nIndexId)
        receiveLeftCheckBoxState(checked);
    else
        qCDebug(lcCommon) << "m_nIndexId========" << m_nIndexId << "=====indexId====" << indexId;
}

void PhotoView::RefreshCheckBoxInit(bool checked)
{
    if (!checked && m_nEraseType != 0)
        slotCheckBoxSelectAll(false);
}

void PhotoView::clearGridLayout()
{
    const int count = qMin(m_obLPreviewControls.size(), m_pGroupLayout ? m_pGroupLayout->count() : 0);
    for (int i = 0; i < count; ++i) {
        ImagePreviewControls* group = m_obLPreviewControls.at(i);
        group->deleteImageControl();
        m_pGroupLayout->removeWidget(group);
        delete group;
    }
    m_obLPreviewControls.clear();
}

const QList<ImagePreviewControls*>& PhotoView::groups() const
{
    return m_obLPreviewControls;
}

const QList<QString>& PhotoView::days() const
{
    return m_obLDate;
}

int PhotoView::loadTimes() const
{
    return m_nLoadTimes;
}
