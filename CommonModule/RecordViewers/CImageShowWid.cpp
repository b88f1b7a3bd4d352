/*
 * Shows photos in a grid grouped by day, with a combo box that scrolls to a day and a box that
 * selects everything. InitData turns the caller's photo list into records that the grid points to
 * and this widget owns. Selection runs both ways: the box drives the grid through
 * slotCheckBoxSelectAll, and the grid reports back through selectionChanged. The photo list is
 * used by pointer throughout, so it must outlive the widget.
 */
#include "CImageShowWid.h"

#include "CSkin.h"
#include "KVCheckIndicatorStyle.h"
#include "ScanRecords.h"
#include "ui_CImageShowWid.h"

#include <QHash>
#include <QMap>
#include <QScrollBar>
#include <QSet>

namespace {

QString checkBoxStyle()
{
    return KVCheckIndicatorStyle::Rules("image", {"checkState1.png", "checkState4.png", "checkState5.png",
                                                  "checkState2.png", "checkState3.png", "checkState6.png"})
           + QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}");
}

} // namespace

CImageShowWid::CImageShowWid(int eraseType, QList<PHOTO_INFO>* photoList, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CImageShowWid)
    , m_nEraseType(eraseType)
    , m_pPhotoList(photoList)
{
    ui->setupUi(this);
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(11)));
    ui->comboBox->setFont(gSkin.GetFontStyle(CSkin::FontStyle(4)));
    ui->checkBox_selectAll->setStyleSheet(checkBoxStyle());
    // Checked before the signals are connected, so no slot runs for the starting state.
    ui->checkBox_selectAll->setChecked(true);
    ui->comboBox->setStyleSheet(QStringLiteral(
        "QComboBox{border:1px solid;border-radius:3px;border-color: #b2d7fd;}"
        "QComboBox{background-color: #ffffff;}QComboBox QAbstractItemView::item{min-height:20px;}"
        "QComboBox::down-arrow{image:url(:/Resources/xlr.png);}QComboBox::drop-down{border:0px;}"));
    ui->graphicsView->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar::add-line{background-color:transparent}"));
    if (m_nEraseType == 0) {
        ui->widget->hide();
        ui->widget_2->hide();
        ui->graphicsView->setForNoSelected(true);
        ui->graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // clicked comes from the user and not from setCheckState, so the state written by
    // selectionChanged does not select or clear the whole grid again.
    connect(ui->checkBox_selectAll, &QCheckBox::clicked, this, &CImageShowWid::slotCheckBoxSelectAll);
    connect(ui->checkBox_selectAll, &QCheckBox::stateChanged, this, &CImageShowWid::SlotStateChanged);
    connect(ui->graphicsView, &ImageListGraphicsView::selectionChanged, this, &CImageShowWid::selectionChanged);
    connect(ui->comboBox, qOverload<int>(&KVStyleComboBox::currentIndexChanged), this, &CImageShowWid::slotComboBox);
}

CImageShowWid::~CImageShowWid()
{
    // The grid lets go of its items before their records go.
    ui->graphicsView->clear();
}

// Appends each day not yet listed, in order of first appearance. Photos dated A, B, A add A and B
// once each; the set spares a search of the list per photo.
void CImageShowWid::HandlePhotosDate(QList<QString>& dates)
{
    QSet<QString> known(dates.cbegin(), dates.cend());
    for (const PHOTO_INFO& photo : qAsConst(*m_pPhotoList)) {
        if (!known.contains(photo.strDate)) {
            known.insert(photo.strDate);
            dates.append(photo.strDate);
        }
    }
}

void CImageShowWid::InitData()
{
    HandlePhotosDate(m_obLDates);
    if (!m_obLDates.isEmpty())
        ui->comboBox->AddItems(m_obLDates);

    // One pass over the list: each day's records in list order.
    std::vector<std::unique_ptr<PHOTO_DATA>> records;
    records.reserve(size_t(m_pPhotoList->size()));
    QMap<QString, QList<PHOTO_DATA*>> photosByDay;
    QHash<QString, QList<PHOTO_DATA*>*> dayLists;
    // The pointers to the day lists stay valid because inserting into a QMap does not move its
    // other entries.
    for (const QString& day : qAsConst(m_obLDates))
        dayLists.insert(day, &photosByDay[day]);
    // Iterates without const because each record keeps the address of its photo. Changing the
    // list's contents afterwards could leave those addresses dangling.
    for (PHOTO_INFO& photo : *m_pPhotoList) {
        auto record = std::make_unique<PHOTO_DATA>();
        record->strFilePath = photo.strFilePath;
        record->llFileSize = qint64(photo.llFileSize);
        record->strDate = photo.strDate;
        record->nType = photo.nType;
        record->bIsChecked = photo.bIsChecked;
        record->pPhotoInfo = &photo;
        // The lookup cannot fail, since HandlePhotosDate has already added the day of each photo.
        dayLists.value(photo.strDate)->append(record.get());
        records.push_back(std::move(record));
    }
    ui->graphicsView->setDefaultColumnsVariable(-1);
    ui->graphicsView->loadPhotos(photosByDay);
    // The earlier load's records go only now that the grid shows the new ones.
    m_obLPhotoData.swap(records);
}

void CImageShowWid::RefreshCheckBoxInit(bool checked)
{
    slotCheckBoxSelectAll(checked);
}

void CImageShowWid::slotCheckBoxSelectAll(bool checked)
{
    ui->checkBox_selectAll->setChecked(checked);
    ui->graphicsView->selectAll(checked);
}

void CImageShowWid::slotComboBox(int index)
{
    // A combo box without a current entry reports -1, which the range check ignores.
    if (index >= 0 && index < m_obLDates.size())
        ui->graphicsView->scrollTo(m_obLDates.at(index));
}

// With 10 photos, 10 selected gives checked, 3 partly checked and 0 unchecked. An empty list gives
// checked, because 0 equals the total and that test comes first.
void CImageShowWid::selectionChanged()
{
    const int selected = ui->graphicsView->selectedCount();
    const int total = m_pPhotoList->size();
    const Qt::CheckState state = selected == total ? Qt::Checked
                               : selected != 0     ? Qt::PartiallyChecked
                                                   : Qt::Unchecked;
    ui->checkBox_selectAll->setCheckState(state);
}
