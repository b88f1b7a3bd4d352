/*
 * Turns a scan result into two estimates and leads on to compressing or exporting. InitResult
 * reads the shared result set when called, fills both estimate lines and enables each of the two
 * action buttons when its total is not zero. The compress button asks for a folder and posts the
 * request before the page change is signalled, while the export button goes straight to the browse
 * page, which asks for the folder itself.
 */
#include "ImageCompressionScanReslut.h"

#include "CGlobalData.h"
#include "CSkin.h"
#include "CtrlTypes.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyExportStart.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ui_ImageCompressionScanReslut.h"

namespace {
const char* const kHighlight = "#f7961f";
}

ImageCompressionScanReslut::ImageCompressionScanReslut(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::ImageCompressionScanReslut)
{
    ui->setupUi(this);
    InitView();
    connect(ui->pushButton_back, &QAbstractButton::clicked, this, &ImageCompressionScanReslut::SLOT_ShowBackView);
    connect(ui->pushButton_export, &QAbstractButton::clicked, this, &ImageCompressionScanReslut::SLOT_BrowseView);
    connect(ui->pushButton_compress, &QAbstractButton::clicked, this, &ImageCompressionScanReslut::SLOT_CompressView);
}

ImageCompressionScanReslut::~ImageCompressionScanReslut()
{
    delete ui;
}

void ImageCompressionScanReslut::InitView()
{
    for (QWidget* widget : {ui->label_compress_size, ui->label_7, ui->label_8})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    ui->label_7->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->label_8->setFont(gSkin.GetFontStyle(CSkin::FontStyle(7)));
    ui->label_compress_size->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    ui->label_export_size->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    for (KVCustomNOButton* button : {ui->pushButton_compress, ui->pushButton_export, ui->pushButton_back})
        button->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->label_3->setFont(gSkin.GetFontStyle(CSkin::FontStyle(4)));
    ui->label_5->setFont(gSkin.GetFontStyle(CSkin::FontStyle(4)));
    // The estimate lines hold markup of their own; the rest is plain text.
    ui->label_compress_size->setTextFormat(Qt::RichText);
    ui->label_export_size->setTextFormat(Qt::RichText);
    OneKeyLook::ShowImage(ui->label_image1, QStringLiteral("/img_compression_bg.png"));
    OneKeyLook::ShowImage(ui->label_image2, QStringLiteral("/img_export.png"));
    for (KVCustomNOButton* button : {ui->pushButton_compress, ui->pushButton_export})
        OneKeyLook::SetButtonLook(button, QStringLiteral("/compress_button160_normal.png"),
                                  QStringLiteral("/compress_button160_hover.png"),
                                  QStringLiteral("/compress_button160_pressing.png"),
                                  QStringLiteral("/compress_button160_disable.png"), 160, 30, Qt::white, Qt::white);
    OneKeyLook::SetButtonLook(ui->pushButton_back, QStringLiteral("back_button_normal.png"),
                              QStringLiteral("back_button_hover.png"), QStringLiteral("back_button_pressing.png"),
                              QString(), 110, 30, QColor(41, 144, 255), Qt::white);
    ui->pushButton_start->hide();
}

int ImageCompressionScanReslut::GetDoubleMultiple(const double& value, const double& base, double& out)
{
    return OneKeySizeText::Divide(value, base, out);
}

QString ImageCompressionScanReslut::GetTextPostfix(const int& n)
{
    return OneKeySizeText::Unit(staticMetaObject.className(), n);
}

QString ImageCompressionScanReslut::SizeText(quint64 bytes)
{
    return OneKeySizeText::Format(staticMetaObject.className(), bytes);
}

void ImageCompressionScanReslut::InitResult()
{
    // The result set is read afresh here, not kept, so call this again after the photo lists
    // change.
    const ScanResultset& results = CGlobalData::GetInstance()->m_obScanResultset;
    quint64 compress = 0;
    // Three quarters of each photo's size counts as the saving. Multiplying before dividing keeps
    // the precision, and the remainder is dropped per photo: 1001 bytes give 75075 / 100 = 750, so
    // three such photos add up to 2250.
    for (const ScanResultInfo& photo : results.obLCompressPhotos)
        compress += quint64(qint64(photo.llFileSize) * 75 / 100);
    SetCompressData(compress);
    // A sum of 0 covers an empty list as well as photos too small to count, as 1 byte gives 75 /
    // 100 = 0.
    ui->pushButton_compress->SetCustomButtonEnable(compress != 0);

    quint64 exportTotal = 0;
    // This total takes full sizes, and from obLPhotos rather than the list used for compression.
    for (const PHOTO_INFO& photo : results.obLPhotos)
        exportTotal += photo.llFileSize;
    ui->label_export_size->setText(tr("Export and deletion of photos can help you save up to <font color = '%1'>%2</font>")
                                       .arg(QLatin1String(kHighlight), SizeText(exportTotal)));
    ui->pushButton_export->SetCustomButtonEnable(exportTotal != 0);
}

void ImageCompressionScanReslut::SetCompressData(qulonglong bytes)
{
    // %1 is the colour and %2 the size, and a translation has to keep both. They are filled in one
    // call, so a percent sign in the size text is not taken for a marker.
    ui->label_compress_size->setText(
        tr("<font color = '%1'>%2</font> space can be saved by lossless photo compression.")
            .arg(QLatin1String(kHighlight), SizeText(bytes)));
}

void ImageCompressionScanReslut::SLOT_ShowBackView()
{
    const int page = OneKeyLook::ResultBackPage(this);
    // No signal is sent for a negative page number; 0 counts as a valid page.
    if (page >= 0)
        emit onShowBackView(page);
}

void ImageCompressionScanReslut::SLOT_CompressView()
{
    // An empty answer ends the request before anything is posted. The path itself is not passed on
    // from here.
    if (OneKeyExportStart::ChooseFolder(this, QStandardPaths::PicturesLocation).isEmpty())
        return;
    // The page change is signalled after Post succeeds; a failed Post leaves the user on this
    // page.
    if (!OneKeyExportStart::Post(this, eScanCompressPhotos))
        return;
    emit onCompressView(ePagePhotoBackup);
}

void ImageCompressionScanReslut::SLOT_BrowseView()
{
    emit onExportView(ePagePhotoBrowse);
}
