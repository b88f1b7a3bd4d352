/*
 * Fills a small cell made of a picture label and a name label: the constructor fixes their look
 * once, and the two setters change only the content.
 */
#include "KVTableSubWidget.h"

#include "ui_KVTableSubWidget.h"

KVTableSubWidget::KVTableSubWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::KVTableSubWidget)
{
    ui->setupUi(this);
    ui->label_Icon->setAttribute(Qt::WA_TranslucentBackground);
    ui->label_AppName->setAttribute(Qt::WA_TranslucentBackground);
    // Pictures of differing sizes are scaled to the label, so the cell keeps its layout.
    ui->label_Icon->setScaledContents(true);
    ui->label_Icon->clear();
    // The family name passes through tr(), so a translation can choose another font.
    QFont font(tr("Segoe UI"), 10, 50);
    ui->label_AppName->setFont(font);
    // App names come from the device.
    ui->label_AppName->setTextFormat(Qt::PlainText);
}

KVTableSubWidget::~KVTableSubWidget()
{
    delete ui;
}

void KVTableSubWidget::SetAppIcon(const QString& path)
{
    ui->label_Icon->setImages(path);
    ui->label_Icon->update();
}

void KVTableSubWidget::SetAppName(const QString& name)
{
    ui->label_AppName->setText(name);
}
