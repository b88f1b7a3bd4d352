/*
 * Lets the user pick photos by day and export them, with or without deleting them. The calls have
 * an order: setExportBrowseData stores the list, InitComboBox writes a day and a tick into its
 * photos and fills the day list, and Refill or initData then builds the grid. Grid tiles point at
 * m_obRecords, and those records point at the photos, so the tiles must not outlive either.
 * Changes of the selection come back through selectionChanged, which updates the totals and
 * buttons; both export buttons end in StartExport.
 */
#include "ImageExportBrowseView.h"

#include "CSkin.h"
#include "CtrlTypes.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyExportStart.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ui_ImageExportBrowseView.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QMap>

#include <algorithm>
#include <ctime>

namespace {
const char* const kEnabledCaption = "QPushButton{color:#ffffff;}";
const char* const kDisabledCaption = "QPushButton{color:#999999;}";
// Added to a photo's time, which counts seconds from the start of 2001 UTC, to get seconds since
// 1970.
const quint32 kEpoch2001 = 978307200u;
// Past 2037-12-31 23:59:59 UTC Qt's local time follows its own rules.
const quint32 kLastSystemLocalTime = 2145916799u;
} // namespace

ImageExportBrowseView::ImageExportBrowseView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::ImageExportBrowseView)
    , m_pPhotoList(nullptr)
    , m_bFillingCombo(false)
    , m_bFillPending(false)
{
    ui->setupUi(this);
    Init();
    InitImage();
}

ImageExportBrowseView::~ImageExportBrowseView()
{
    // The grid's tiles point at the records: the grid goes first.
    ui->graphicsView->clear();
    delete ui;
}

void ImageExportBrowseView::Init()
{
    connect(ui->pushButton_exportOnly, &QAbstractButton::clicked, this, &ImageExportBrowseView::slotExportOnly);
    connect(ui->pushButton_start, &QAbstractButton::clicked, this, &ImageExportBrowseView::slotExportDelete);
    connect(ui->pushButton_back, &QAbstractButton::clicked, this, &ImageExportBrowseView::slotShowBackView);
    connect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &ImageExportBrowseView::slotComboBox);
    // clicked fires for clicks and not for setCheckState, so selectionChanged can set the box
    // without running the select-all slot.
    connect(ui->checkBox_selectAll, &QAbstractButton::clicked, this, &ImageExportBrowseView::slotCheckBoxSelectAll);
    connect(ui->graphicsView, &ImageListGraphicsView::selectionChanged, this, &ImageExportBrowseView::selectionChanged);
    ui->graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ImageExportBrowseView::InitImage()
{
    ui->label_image->setPixmap(QPixmap(gSkin.GetImagePath() + QStringLiteral("/device_mini.png")));
    OneKeyLook::SetButtonLook(ui->pushButton_back, QStringLiteral("back_button_normal.png"),
                              QStringLiteral("back_button_hover.png"), QStringLiteral("back_button_pressing.png"),
                              QString(), 110, 30, QColor(41, 144, 255), Qt::white);
    OneKeyLook::SetButtonLook(ui->pushButton_exportOnly, QStringLiteral("button110_1_normal.png"),
                              QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                              QStringLiteral("button110_disable.png"), 110, 30, QColor(41, 144, 255), Qt::white);
    OneKeyLook::SetButtonLook(ui->pushButton_start, QStringLiteral("button140_normal.png"),
                              QStringLiteral("button140_hover.png"), QStringLiteral("button140_pressing.png"),
                              QStringLiteral("button140_disable.png"), 150, 30, Qt::white, Qt::white);
    ui->pushButton_exportOnly->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_start->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(7)));
    ui->checkBox_selectAll->setStyleSheet(OneKeyLook::CheckBoxIndicatorStyle());
    for (QLabel* label : {ui->label_allExpectSize, ui->label_checkCount, ui->label_checkSize})
        label->setTextFormat(Qt::PlainText);
}

void ImageExportBrowseView::setExportBrowseData(QList<PHOTO_INFO>* list)
{
    // The list is borrowed, and nothing is redrawn here: tiles of an earlier fill still point at
    // the earlier photos, so that list must live until the grid is cleared or filled again.
    m_pPhotoList = list;
}

QString ImageExportBrowseView::DayKey(qint64 llTime)
{
    // Keeps the low 32 bits and moves the epoch: 600000000 becomes 1578307200, which is 2020-01-06
    // 10:40 UTC, before the local zone is applied.
    const quint32 seconds = quint32(quint64(llTime) & 0xffffffffu) + kEpoch2001;
    // The C library's local day, as Qt's conversion finds it, without its
    // cost per call (a scan result has thousands of photos): the time zone
    // as last read (InitComboBox reads it once per fill).
    const time_t time = time_t(seconds);
    struct tm day;
    if (seconds <= kLastSystemLocalTime && localtime_r(&time, &day)) {
        QString text = QStringLiteral("0000-00-00");
        // Writes the last digit first and pads with zeros: put(5, 2, 3) sets positions 5 and 6 to
        // 03 and leaves the dashes alone.
        const auto put = [&text](int at, int digits, int value) {
            for (int i = at + digits - 1; i >= at; --i, value /= 10)
                text[i] = QLatin1Char(char('0' + value % 10));
        };
        // tm_year counts from 1900 and tm_mon from 0, so 120 and 0 stand for 2020 and January.
        put(0, 4, day.tm_year + 1900);
        put(5, 2, day.tm_mon + 1);
        put(8, 2, day.tm_mday);
        return text;
    }
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC).toLocalTime();
    return local.toString(QStringLiteral("yyyy")) + local.toString(QStringLiteral("-MM-dd"));
}

void ImageExportBrowseView::dateSort(QList<QString>& dates)
{
    // Newest first. Comparing text is enough because the year leads and the parts are zero-padded:
    // 2020-01-06 comes before 2019-12-31.
    std::sort(dates.begin(), dates.end(), [](const QString& a, const QString& b) { return b < a; });
}

int ImageExportBrowseView::GetDoubleMultiple(const double& value, const double& base, double& out)
{
    return OneKeySizeText::Divide(value, base, out);
}

QString ImageExportBrowseView::GetTextPostfix(const int& index)
{
    return OneKeySizeText::Unit(staticMetaObject.className(), index);
}

QString ImageExportBrowseView::SizeText(quint64 bytes)
{
    return OneKeySizeText::Format(staticMetaObject.className(), bytes);
}

void ImageExportBrowseView::InitComboBox()
{
    // Emptied before the early return, since initData takes an empty day list as the sign to clear
    // the grid.
    m_obLDate.clear();
    if (!m_pPhotoList || m_pPhotoList->isEmpty())
        return;
    quint64 total = 0;
    // localtime_r is not required to read the time zone setting itself, so it is read here before
    // DayKey runs.
    tzset();
    // Times of one quarter hour share their day in every time zone: one
    // conversion per quarter hour, and the days gathered in one pass.
    QHash<quint32, QString> keys;
    QSet<QString> days;
    for (PHOTO_INFO& photo : *m_pPhotoList) {
        total += photo.llFileSize;
        // Must be the same sum as in DayKey, or photos of different days could share a key.
        // 1578307200 / 900 gives 1753674, the quarter from 10:30 to 10:45 UTC.
        const quint32 quarter = (quint32(quint64(photo.llTime) & 0xffffffffu) + kEpoch2001) / 900;
        auto found = keys.find(quarter);
        if (found == keys.end())
            found = keys.insert(quarter, DayKey(photo.llTime));
        photo.strDate = found.value();
        photo.bIsChecked = true;
        days.insert(photo.strDate);
    }
    ui->label_checkCount->setText(QStringLiteral("%1").arg(m_pPhotoList->size()));
    ui->label_allExpectSize->setText(SizeText(total));
    ui->label_checkSize->setText(SizeText(total));
    for (QLabel* label : {ui->label_checkCount, ui->label_allExpectSize, ui->label_checkSize})
        label->setStyleSheet(QStringLiteral("color:#f7961f"));
    m_obLDate = days.values();
    dateSort(m_obLDate);
    // Filling the combo moves its index; that must not scroll the grid.
    m_bFillingCombo = true;
    // slotComboBox uses the combo index to look into m_obLDate, so the items must go in sorted, in
    // the same order.
    ui->comboBox->AddItems(m_obLDate);
    m_bFillingCombo = false;
    ui->checkBox_selectAll->setCheckState(Qt::Unchecked);
}

void ImageExportBrowseView::SetActionsEnabled(bool enabled)
{
    for (KVCustomNOButton* button : {ui->pushButton_exportOnly, ui->pushButton_start}) {
        button->SetCustomButtonEnable(enabled);
        button->setStyleSheet(QLatin1String(enabled ? kEnabledCaption : kDisabledCaption));
    }
}

void ImageExportBrowseView::initData()
{
    m_bFillPending = false;
    if (m_obLDate.isEmpty() || !m_pPhotoList) {
        // Nothing to show: no tile may point at records that are gone.
        ClearPhotos();
        SetActionsEnabled(false);
        return;
    }
    ui->pushButton_exportOnly->SetCustomButtonEnable(true);
    ui->pushButton_start->SetCustomButtonEnable(true);
    // Sized once and filled in place: the grid gets pointers to the elements, and growing the
    // vector would move them. The swap at the end keeps those addresses valid as well.
    std::vector<PHOTO_DATA> records(size_t(m_pPhotoList->size()));
    QMap<QString, QList<PHOTO_DATA*>> byDay;
    size_t next = 0;
    for (PHOTO_INFO& photo : *m_pPhotoList) {
        PHOTO_DATA& record = records[next++];
        record.strFilePath = photo.strLocalPath;
        record.llFileSize = qint64(photo.llFileSize);
        record.strDate = photo.strDate;
        // Points into the borrowed list, so its photos must stay in place while the tiles are
        // alive.
        record.pPhotoInfo = &photo;
        record.bIsChecked = photo.bIsChecked;
        record.nType = photo.nType;
        byDay[photo.strDate].append(&record);
    }
    ui->graphicsView->loadPhotos(byDay);
    // The earlier fill's tiles are gone with the load: its records may go.
    m_obRecords.swap(records);
}

void ImageExportBrowseView::Refill()
{
    // A hidden page puts the fill off until showEvent, so several refills while hidden cost one
    // load.
    if (isVisible()) {
        m_bFillPending = false;
        initData();
        return;
    }
    // No tile may point at records of the earlier list meanwhile.
    ClearPhotos();
    // Set after ClearPhotos, which resets the flag.
    m_bFillPending = true;
}

void ImageExportBrowseView::showEvent(QShowEvent* event)
{
    CCustomWidget::showEvent(event);
    if (!m_bFillPending)
        return;
    m_bFillPending = false;
    initData();
}

void ImageExportBrowseView::ClearPhotos()
{
    m_bFillPending = false;
    ui->graphicsView->clear();
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    // The tiles pointing at these records have to go first.
    std::vector<PHOTO_DATA>().swap(m_obRecords);
}

void ImageExportBrowseView::selectionChanged()
{
    const int count = ui->graphicsView->selectedCount();
    ui->label_checkCount->setText(QStringLiteral("%1").arg(count));
    ui->label_checkSize->setText(SizeText(ui->graphicsView->getSelectedItemsSize()));
    const int all = m_pPhotoList ? m_pPhotoList->size() : 0;
    // With 10 photos, 10 picked gives a full tick, 3 a half tick and 0 none; an empty list counts
    // as none, not as full.
    if (count == all && count > 0)
        ui->checkBox_selectAll->setCheckState(Qt::Checked);
    else if (count == 0)
        ui->checkBox_selectAll->setCheckState(Qt::Unchecked);
    else
        ui->checkBox_selectAll->setCheckState(Qt::PartiallyChecked);
    SetActionsEnabled(ui->checkBox_selectAll->checkState() != Qt::Unchecked);
}

void ImageExportBrowseView::slotCheckBoxSelectAll(bool check)
{
    // A half tick set earlier makes the box tristate, so a click on the empty box lands on the
    // half state, with check true; this makes it a full tick.
    ui->checkBox_selectAll->setCheckState(check ? Qt::Checked : Qt::Unchecked);
    ui->pushButton_start->setStyleSheet(QLatin1String(check ? kEnabledCaption : kDisabledCaption));
    ui->pushButton_start->setEnabled(check);
    ui->graphicsView->selectAll(check);
}

void ImageExportBrowseView::slotComboBox(int index)
{
    if (m_bFillingCombo || index < 0 || index >= m_obLDate.size())
        return;
    ui->graphicsView->scrollTo(m_obLDate.at(index));
}

void ImageExportBrowseView::StartExport(int flag, bool deleting)
{
    // Nothing is signalled unless a folder was chosen, the list has photos and Post succeeded, so
    // a cancel or a failure leaves the page and its selection as they were.
    if (OneKeyExportStart::ChooseFolder(this, QStandardPaths::PicturesLocation).isEmpty())
        return;
    if (!m_pPhotoList || m_pPhotoList->isEmpty())
        return;
    if (!OneKeyExportStart::Post(this, flag))
        return;
    if (deleting) {
        // The picked records left the list as the request was posted.
        ClearPhotos();
        emit onStartDelete(ePagePhotoDeleting);
    } else {
        emit onStartExport(ePagePhotoExporting);
    }
}

void ImageExportBrowseView::slotExportOnly()
{
    // One flag value carries both the kind of data and the action on it.
    StartExport(eScanPhotos | eActionExport, false);
}

void ImageExportBrowseView::slotExportDelete()
{
    StartExport(eScanPhotos | eActionExportDelete, true);
}

void ImageExportBrowseView::slotShowBackView()
{
    emit onBackScanReslutView(ePagePhotoResult);
}
