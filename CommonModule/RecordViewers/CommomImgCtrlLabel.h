#pragma once

#include <QWidget>

namespace Ui {
class CommomImgCtrlLabel;
}

// The read-only media tile: a picture and the file name under it, the whole
// name as tool tip.
class CommomImgCtrlLabel : public QWidget
{
    Q_OBJECT

public:
    CommomImgCtrlLabel(QString imagePath, QString fileName, QWidget* parent = nullptr);
    ~CommomImgCtrlLabel() override;

private:
    void SetFileName(QString fileName);
    void InitCtrl();

    Ui::CommomImgCtrlLabel* ui;
    QString m_strImagePath;
};
