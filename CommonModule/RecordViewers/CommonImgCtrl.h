#pragma once

#include <QWidget>

namespace Ui {
class CommonImgCtrl;
}

// The selectable media tile: a picture, a box captioned with the file name
// and a mark for deleted items. A click on the box is reported with the
// tile's id.
class CommonImgCtrl : public QWidget
{
    Q_OBJECT

public:
    // `deleted` exactly "1" shows the deleted mark; `index` is the tile's
    // place in its viewer's grid.
    CommonImgCtrl(QString imagePath, QString deleted, QString fileName, bool checked, bool showPicture, int index,
                  QString id, QWidget* parent = nullptr);
    ~CommonImgCtrl() override;

    int GetCheckBoxState();
    // Checks or unchecks the box without reporting it.
    void SetCheckBoxState(bool checked);
    int Index() const { return m_nIndex; }
    // The deleted mark: the skin file beside the executable, else the built-in one.
    static QString DeletedMarkPath();

signals:
    void signalVideoIsChecked(QString id, bool state);

public slots:
    void slotCheckBoxChange(bool checked);

private:
    void setFileName(QString fileName);
    void init();

    Ui::CommonImgCtrl* ui;
    QString m_strId;
    QString m_strAppDir;
    int m_nIndex;
};
