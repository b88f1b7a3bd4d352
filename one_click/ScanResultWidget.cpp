/*
 * Shows a result as an image, a name, a size and a button. SetInfo supplies the image and texts
 * while SetSize supplies the figure, and the two can be called in either order. A click is passed
 * on as onStartCleanJunk; the widget cleans nothing itself.
 */
#include "ScanResultWidget.h"

#include "CSkin.h"
#include "OneKeyLook.h"
#include "OneKeySizeText.h"
#include "ui_ScanResultWidget.h"

ScanResultWidget::ScanResultWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ScanResultWidget)
{
    ui->setupUi(this);
    const QString images = gSkin.GetImagePath();
    ui->pushButton->setImages(images + QStringLiteral("/Clean_1.png"), images + QStringLiteral("/Clean_2.png"),
                              images + QStringLiteral("/Clean_3.png"), QString());
    ui->pushButton->setFixedSize(76, 21);
    ui->pushButton->setFont(gSkin.GetFontStyle(CSkin::FontStyle(3)));
    ui->labelImage->setPixmap(QPixmap(images + QStringLiteral("/minidevice.png")));
    OneKeyLook::SetTextColour(ui->labelInfo, QColor(255, 0, 0));
    ui->labelInfo->setFont(gSkin.GetFontStyle(CSkin::FontStyle(2)));
    OneKeyLook::SetTextColour(ui->labelName, gSkin.GetColorStyle(CSkin::ColorStyle(1)));
    ui->labelName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(2)));
    connect(ui->pushButton, &QAbstractButton::clicked, this, &ScanResultWidget::onStartCleanJunk);
}

ScanResultWidget::~ScanResultWidget()
{
    delete ui;
}

// The image replaces the default set in the constructor even when obImage is empty, so a caller
// that changes just the texts must still supply a pixmap.
void ScanResultWidget::SetInfo(const ResInfo& info)
{
    ui->labelImage->setPixmap(info.obImage);
    ui->labelName->setText(info.strName);
    ui->pushButton->setText(info.strButtonText);
}

// The constructor sets no figure, so the label keeps its text from the form until the first call.
void ScanResultWidget::SetSize(const qulonglong& size)
{
    ui->labelInfo->setText(OneKeySizeText::Format(staticMetaObject.className(), size));
}

// SetInfo still changes the caption of a hidden button but does not show it again.
void ScanResultWidget::SetButtonHide()
{
    ui->pushButton->hide();
}

QString ScanResultWidget::GetTextPostfix(const int& unit) const
{
    return OneKeySizeText::Unit(staticMetaObject.className(), unit);
}

int ScanResultWidget::GetDoubleMultiple(const double& value, const double& base, double& result) const
{
    return OneKeySizeText::Divide(value, base, result);
}
