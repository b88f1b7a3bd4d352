/*
 * Builds a media tile whose check box reports user clicks together with the id given at
 * construction. The constructor sets caption, check state, deleted mark and picture before it
 * connects the box, and the owner can later read or set the state without a signal.
 */
#include "CommonImgCtrl.h"
#include "ui_CommonImgCtrl.h"

#include "AppPaths.h"
#include "CSkin.h"
#include "KVRecordTableLook.h"

#include <QFileInfo>

CommonImgCtrl::CommonImgCtrl(QString imagePath, QString deleted, QString fileName, bool checked, bool showPicture,
                             int index, QString id, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CommonImgCtrl)
    , m_strId(id)
    , m_strAppDir(AppPaths::executableDir())
    , m_nIndex(index)
{
    ui->setupUi(this);
    setFileName(fileName);
    ui->checkBox->setChecked(checked);
    if (deleted == QLatin1String("1"))
        ui->labelDel->setImages(DeletedMarkPath());
    init();
    // The path is not stored, so a tile built with showPicture false cannot load its picture
    // later.
    if (showPicture)
        ui->label->setImages(imagePath);
    // clicked follows a user's click, not setChecked(), which is why SetCheckBoxState reports
    // nothing.
    connect(ui->checkBox, qOverload<bool>(&KVStyleCheckBoxDH::clicked), this, &CommonImgCtrl::slotCheckBoxChange);
}

CommonImgCtrl::~CommonImgCtrl()
{
    delete ui;
}

QString CommonImgCtrl::DeletedMarkPath()
{
    const QString beside = AppPaths::executableDir() + QStringLiteral("/skin/default/ScanResult/delete.png");
    // A missing file or a directory of that name leads to the skin's own image path.
    if (QFileInfo(beside).isFile())
        return beside;
    return gSkin.GetImagePath() + QStringLiteral("delete.png");
}

void CommonImgCtrl::setFileName(QString fileName)
{
    ui->checkBox->SetText(KVRecordTableLook::Elided(KVRecordTableLook::TableFont(), fileName, 70));
}

void CommonImgCtrl::init()
{
    ui->widget->setStyleSheet(KVRecordTableLook::TileFrameStyle());
    ui->labelDel->setStyleSheet(QStringLiteral("border-color: rgb(255, 255, 255);border: 1px solid #ffffff;"));
}

int CommonImgCtrl::GetCheckBoxState()
{
    // The Qt::CheckState is returned as an int: 0 for unchecked, 2 for checked.
    return ui->checkBox->checkState();
}

void CommonImgCtrl::SetCheckBoxState(bool checked)
{
    ui->checkBox->setChecked(checked);
}

void CommonImgCtrl::slotCheckBoxChange(bool checked)
{
    emit signalVideoIsChecked(m_strId, checked);
}
