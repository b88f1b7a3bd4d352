/*
 * Builds a tile from an image path and a file name, both supplied once at construction; no later
 * change is offered.
 */
#include "CommomImgCtrlLabel.h"
#include "ui_CommomImgCtrlLabel.h"

#include "KVPlainToolTip.h"
#include "KVRecordTableLook.h"

CommomImgCtrlLabel::CommomImgCtrlLabel(QString imagePath, QString fileName, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CommomImgCtrlLabel)
    , m_strImagePath(imagePath)
{
    ui->setupUi(this);
    SetFileName(fileName);
    InitCtrl();
}

CommomImgCtrlLabel::~CommomImgCtrlLabel()
{
    delete ui;
}

void CommomImgCtrlLabel::SetFileName(QString fileName)
{
    // The caption is cut to 100 px in the table font, so the tool tip is where a longer name can
    // be read in full.
    ui->labelName->setText(KVRecordTableLook::Elided(KVRecordTableLook::TableFont(), fileName, 100));
    ui->labelName->setToolTip(KVPlainToolTip::Text(fileName));
}

void CommomImgCtrlLabel::InitCtrl()
{
    ui->widget->setStyleSheet(KVRecordTableLook::TileFrameStyle());
    ui->labelName->setStyleSheet(QStringLiteral("border-color: rgb(255, 255, 255);border: 1px solid #ffffff;"));
    ui->label->setImages(m_strImagePath);
}
