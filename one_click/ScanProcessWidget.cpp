/*
 * Shows a scan in progress as an animation, a size figure and a bar, which the caller drives
 * through SetInfo, SetSize and SetProgress. The constructor starts both figures at zero with a
 * default animation. InitView returns them to zero for another run but keeps the name, button text
 * and animation.
 */
#include "ScanProcessWidget.h"

#include "CSkin.h"
#include "KVMovieGate.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ui_ScanProcessWidget.h"

#include <QMovie>

ScanProcessWidget::ScanProcessWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ScanProcessWidget)
{
    ui->setupUi(this);
    SetSize(0);
    ui->widgetPro->SetValue(0);
    const QString images = gSkin.GetImagePath();
    ui->pushButton->setImages(images + QStringLiteral("/btn1.png"), images + QStringLiteral("/btn2.png"),
                              images + QStringLiteral("/btn3.png"), QString());
    ui->pushButton->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton->setFixedSize(95, 33);
    OneKeyLook::SetTextColour(ui->labelInfo, QColor(255, 0, 0));
    ui->labelInfo->setFont(gSkin.GetFontStyle(CSkin::FontStyle(2)));
    OneKeyLook::SetTextColour(ui->labelName, gSkin.GetColorStyle(CSkin::ColorStyle(1)));
    ui->labelName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(2)));
    auto* movie = new QMovie(images + QStringLiteral("/Scan.gif"), QByteArray(), this);
    ui->labelImage->setMovie(movie);
    movie->start();
    KVMovieGate::Watch(movie, ui->labelImage);
    connect(ui->pushButton, &QAbstractButton::clicked, this, &ScanProcessWidget::onClickedStop);
    // This hides the whole banner, not just the button. Slots run in the order they were
    // connected, so direct receivers of onClickedStop are called while the banner is still
    // visible.
    connect(ui->pushButton, &QAbstractButton::clicked, this, &QWidget::hide);
    ui->pushButton->hide();
}

ScanProcessWidget::~ScanProcessWidget()
{
    delete ui;
}

void ScanProcessWidget::InitView()
{
    SetSize(0);
    SetProgress(0);
}

void ScanProcessWidget::SetInfo(const ProInfo& info)
{
    // QLabel does not take ownership of a movie, so the label is made its parent and deletes it in
    // the end.
    auto* movie = new QMovie(info.strGifPath, QByteArray(), ui->labelImage);
    ui->labelImage->setMovie(movie);
    movie->start();
    KVMovieGate::Watch(movie, ui->labelImage);
    ui->labelName->setText(info.strName);
    ui->pushButton->setText(info.strButtonText);
}

void ScanProcessWidget::SetSize(const qulonglong& size)
{
    // className() gives "ScanProcessWidget", the context tr() would use in this class, so the unit
    // words must be translated under that name.
    ui->labelInfo->setText(OneKeySizeText::Format(staticMetaObject.className(), size));
}

void ScanProcessWidget::SetProgress(const int& value)
{
    // The bar takes an unsigned value, so value must not be negative: -1 would arrive as
    // 4294967295.
    ui->widgetPro->SetValue(static_cast<unsigned int>(value));
}

QString ScanProcessWidget::GetTextPostfix(const int& unit) const
{
    return OneKeySizeText::Unit(staticMetaObject.className(), unit);
}

// The returned number of divisions is what GetTextPostfix expects as unit; the reduced value comes
// back in result.
int ScanProcessWidget::GetDoubleMultiple(const double& value, const double& base, double& result) const
{
    return OneKeySizeText::Divide(value, base, result);
}
