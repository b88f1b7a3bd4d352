/*
 * Offers the quick scan and five single categories, and shows the device's space with its record
 * of past cleans. Fixed texts and pictures are set once in the constructor, while everything that
 * depends on the device is read again at each show event. Buttons start no work of their own
 * beyond emitting a signal with a number, except for temporary files, where the size already known
 * decides between cleaning and a message.
 */
#include "OneKeyCleanView.h"

#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CommonTools.h"
#include "KVMessageBox.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ui_OneKeyCleanView.h"

#include <QShowEvent>

#include <vector>

OneKeyCleanView::OneKeyCleanView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::OneKeyCleanView)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QAbstractButton::clicked, this, &OneKeyCleanView::ClickedNextButton);
    connect(ui->pushButton_Junk, &QAbstractButton::clicked, this, &OneKeyCleanView::slotScanJunk);
    connect(ui->pushButton_Temporary, &QAbstractButton::clicked, this, &OneKeyCleanView::slotScanCache);
    connect(ui->pushButton_Photos, &QAbstractButton::clicked, this, &OneKeyCleanView::slotScanImage);
    connect(ui->pushButton_Large, &QAbstractButton::clicked, this, &OneKeyCleanView::slotScanLargeFile);
    connect(ui->pushButton_Apps, &QAbstractButton::clicked, this, &OneKeyCleanView::slotScanApps);

    const QString images = gSkin.GetImagePath();
    const struct
    {
        KVStyleButton* button;
        const char* prefix;
    } categories[] = {{ui->pushButton_Junk, "junk_files_button_"},   {ui->pushButton_Temporary, "temp_files_button_"},
                      {ui->pushButton_Photos, "photos_button_"},     {ui->pushButton_Large, "large_files_button_"},
                      {ui->pushButton_Apps, "apps_button_"}};
    // The pictures of a button differ only in the ending, so one prefix per category yields all
    // three; the empty fourth name means no picture is given for that state.
    for (const auto& category : categories) {
        const QString prefix = images + QLatin1String(category.prefix);
        category.button->setImages(prefix + QStringLiteral("normal.png"), prefix + QStringLiteral("hover.png"),
                                   prefix + QStringLiteral("pressing.png"), QString());
    }
    ui->pushButton->setImages(images + QStringLiteral("big_button160_normal.png"),
                              images + QStringLiteral("big_button160_hover.png"),
                              images + QStringLiteral("big_button160_pressing.png"), QString());
    OneKeyLook::ShowImage(ui->labelDateImage, QStringLiteral("last_use.png"));
    OneKeyLook::ShowImage(ui->labelSizeImage, QStringLiteral("total_space.png"));

    for (QWidget* widget : {static_cast<QWidget*>(ui->widget_3), static_cast<QWidget*>(ui->widget),
                            static_cast<QWidget*>(ui->labelDate2), static_cast<QWidget*>(ui->labelSize2),
                            static_cast<QWidget*>(ui->labelTitle), static_cast<QWidget*>(ui->labelText)})
        widget->setAttribute(Qt::WA_TranslucentBackground);

    ui->labelTitle->setFont(gSkin.GetFontStyle(CSkin::FontStyle(29)));
    ui->labelText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    for (QWidget* label : {ui->label_junk, ui->label_temp, ui->label_photo, ui->label_large, ui->label_apps,
                           ui->labelDate1, ui->labelDate2, ui->labelSize, ui->labelSize2})
        label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton->setFont(gSkin.GetFontStyle(CSkin::FontStyle(20)));

    ui->labelTitle->setText(tr("Refresh Your Mobile!"));
    ui->labelText->setText(tr("Free up space for your iOS device easily."));
    ui->pushButton->setText(tr("Quick Scan"));
    ui->labelDate1->setText(tr("Last use"));
    ui->labelSize->setText(tr("Total space released"));
    // Left empty until the first show event, when RefreshLastClearInfo fills both labels.
    ui->labelDate2->clear();
    ui->labelSize2->clear();
    // The device name is shown as plain text wherever it appears.
    ui->labelDate2->setTextFormat(Qt::PlainText);
    ui->labelSize2->setTextFormat(Qt::PlainText);
}

OneKeyCleanView::~OneKeyCleanView()
{
    delete ui;
}

void OneKeyCleanView::showEvent(QShowEvent* event)
{
    // Both refreshes come before the base handler, so the page appears with current values. A
    // clean recorded while another page was up shows on return.
    RefreshDevInfo();
    RefreshLastClearInfo();
    CCustomWidget::showEvent(event);
}

void OneKeyCleanView::RefreshDevInfo()
{
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    DeviceInfoWidget::DeviceInfo info;
    info.strDeviceName = device.strDeviceName + QStringLiteral(" (") + device.strDeviceModel + QStringLiteral(")");
    // Clamped before the cast: a free space of -1 would otherwise turn into 18446744073709551615
    // bytes.
    info.llFreeSpace = quint64(qMax<qint64>(0, device.llFreeSpace));
    info.llTotalSpace = quint64(qMax<qint64>(0, device.llTotalSpace));
    ui->widget11->SetInfo(info);
    ui->widget11->update();
}

void OneKeyCleanView::RefreshLastClearInfo()
{
    std::vector<tagLCInfo> records;
    CommonTools::ReadTimeConfig(records);
    // The device key goes through GetSafeDeviceKey before the comparison, so the records must hold
    // keys in that same form.
    const QString key = CommonTools::GetSafeDeviceKey(CGlobalData::GetInstance()->m_obDeviceDetailInfo.strDeviceKey);
    // These defaults stay when no record matches, as for a device that was never cleaned: the date
    // reads None and the size is zero.
    QString date = tr("None");
    quint64 size = 0;
    for (const tagLCInfo& record : records) {
        if (record.strDeviceKey != key)
            continue;
        bool number = false;
        const double value = record.strAllCleanSize.toDouble(&number);
        // The size is stored as text. "1536.7" becomes 1536, while unreadable text, zero or a
        // negative number becomes 0; the date of such a record is still shown.
        size = number && value > 0 ? quint64(value) : 0;
        date = record.strLastAllCleanDate;
        // The first record with the key wins; later ones for the same device are not looked at.
        break;
    }
    ui->labelSize2->setText(CommonTools::GetSizeText(size, 2));
    ui->labelDate2->setText(date);
    update();
}

QString OneKeyCleanView::GetTextPostfix(const int& unit) const
{
    return OneKeySizeText::Unit(staticMetaObject.className(), unit);
}

void OneKeyCleanView::slotScanJunk()
{
    emit onScanJunk(1);
}

// Requests no scan, unlike the other categories: a known size other than zero leads straight to
// the cleaning page, and zero only brings up the message.
void OneKeyCleanView::slotScanCache()
{
    if (CommonTools::getCacheSize() != 0) {
        CController::GetInstance()->GetIOSDeviceDetailInfo();
        // Cleared before the signal, so a slot run directly by it knows the clean did not come
        // from the quick-scan result, which sets true.
        g_bIsOneKeyScan = false;
        emit onScanCache(ePageTempCleaning);
        return;
    }
    KVMessageBox box(tr("Scan completed! No need for further cleaning."), QString(), KVMessageBox::Ok, this);
    box.setIcon(QStringLiteral("tip_succeed.png"));
    box.exec();
}

void OneKeyCleanView::slotScanImage()
{
    emit onScanImage(ePagePhotoScan);
}

void OneKeyCleanView::slotScanLargeFile()
{
    emit onScanLargeFile(1);
}

void OneKeyCleanView::slotScanApps()
{
    emit onScanApps(ePageAppScan);
}

void OneKeyCleanView::ClickedNextButton()
{
    // Hiding comes before the signal, so a further click that arrives once the page is gone ends
    // here and cannot start a second quick scan.
    if (isHidden())
        return;
    hide();
    emit ShowNextView(ePageQuickScan);
}
