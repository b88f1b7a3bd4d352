#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

struct PHOTO_DATA;
struct PHOTO_INFO;

namespace Ui {
class CImageShowWid;
}

// The photos and videos of the device in the photo grid, grouped by day,
// five a row, with a day chooser and a select-all box that follows the grid.
class CImageShowWid : public QWidget
{
    Q_OBJECT

public:
    CImageShowWid(int eraseType, QList<PHOTO_INFO>* photoList, QWidget* parent = nullptr);
    ~CImageShowWid() override;

    void InitData();
    void RefreshCheckBoxInit(bool checked);
    // Appends the days of the list not yet in dates, in the order they first occur.
    void HandlePhotosDate(QList<QString>& dates);

signals:
    void SlotStateChanged(int state);

public slots:
    void slotCheckBoxSelectAll(bool checked);
    void slotComboBox(int index);
    void selectionChanged();

private:
    std::unique_ptr<Ui::CImageShowWid> ui;
    QList<QString> m_obLDates;
    int m_nEraseType;
    QList<PHOTO_INFO>* m_pPhotoList;
    // The grid items' records; freed only after the grid has dropped its items.
    std::vector<std::unique_ptr<PHOTO_DATA>> m_obLPhotoData;
};
