/*
 * Shows a text in the skin's font and colour and hands the brush to the image widget; font and
 * colour are read from the skin again at each SetInfo, not once in the constructor.
 */
#include "ImageTextWidget.h"
#include "ui_ImageTextWidget.h"

#include "CSkin.h"

ImageTextWidget::ImageTextWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ImageTextWidget)
{
    ui->setupUi(this);
}

ImageTextWidget::~ImageTextWidget()
{
    delete ui;
}

void ImageTextWidget::SetInfo(const QString& text, const QBrush& brush)
{
    ui->labelText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(4)));
    ui->labelText->setText(text);
    ui->labelText->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = ui->labelText->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, gSkin.GetColorStyle(CSkin::ColorStyle(5)));
    ui->labelText->setPalette(palette);
    m_brush = brush;
    ui->widgetImage->SetBrush(brush);
    update();
}
