/*
 * Shows a pixmap in a label of fixed size; scaled contents make it fill the label, so its own
 * proportions are not kept.
 */
#include "LargeFilesCleanPhotoIcon.h"

#include "ui_LargeFilesCleanPhotoIcon.h"

LargeFilesCleanPhotoIcon::LargeFilesCleanPhotoIcon(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::LargeFilesCleanPhotoIcon)
{
    ui->setupUi(this);
    ui->label->setFixedSize(47, 41);
}

LargeFilesCleanPhotoIcon::~LargeFilesCleanPhotoIcon()
{
    delete ui;
}

void LargeFilesCleanPhotoIcon::SetLargeFilesPixmap(const QPixmap& pixmap)
{
    ui->label->setScaledContents(true);
    ui->label->setPixmap(pixmap);
}
