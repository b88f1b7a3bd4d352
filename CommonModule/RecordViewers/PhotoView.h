#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

struct PHOTO_INFO;
class ImagePreviewControls;
class QVBoxLayout;

namespace Ui {
class PhotoView;
}

// The attachments of one category as thumbnails grouped by day, newest day
// first, with a day chooser, day boxes and Select All. Cells are made in
// batches as the user scrolls.
class PhotoView : public QWidget
{
    Q_OBJECT

public:
    PhotoView(int eraseType, QList<PHOTO_INFO>* list, QWidget* parent = nullptr);
    PhotoView(int eraseType, QList<PHOTO_INFO>* list, int indexId, QWidget* parent = nullptr);
    ~PhotoView() override;

    void RefreshCheckBoxInit(bool checked);
    void setTwoCheckBoxStates();

    // The day of a record, "yyyy-MM-dd"; records without a time or date
    // text fall on today.
    static QString DayOf(const PHOTO_INFO& photo);
    // Replaces the clock that gives "today" (null: the system clock).
    static void SetToday(std::function<QDate()> today);

    const QList<ImagePreviewControls*>& groups() const;
    const QList<QString>& days() const;
    int loadTimes() const;

signals:
    void checkCheckSignal(int check);
    void checkCheckSignal(int check, int indexId);

private slots:
    void slotCheckBoxSelectAll(bool checked);
    void slotComboBox(int index);
    void slotCheckBoxCurrentDate(bool checked);
    void onSliderChanged(int x, int y);
    void receiveLeftCheckBoxState(bool checked);
    void receiveLeftCheckBoxState(bool checked, int indexId);

private:
    void construct(bool fixedIndicator);
    void InitCtrl();
    void InitComboBox();
    void InitData();
    void clearGridLayout();
    void setPhotoDataCheck();
    void getImagePreviewControlStates();
    int aggregateState() const;
    void setBoxState(class QCheckBox* box, int state);
    // Only rows near the shown part of the scroll area keep their cells.
    void keepCellsNearView();
    // The next batch of cells for a scroll to y.
    void loadBatchAt(int y);

    std::unique_ptr<Ui::PhotoView> ui;
    int m_nEraseType;
    QList<PHOTO_INFO>* m_pPhotoList;
    int m_nIndexId;
    QList<QString> m_obLDate;
    QList<int> m_obLDateCount;
    QList<QVector<int>> m_obLDateRecords;
    QList<ImagePreviewControls*> m_obLPreviewControls;
    QVBoxLayout* m_pGroupLayout;
    int m_nShowMode;
    int m_nCurrentDate;
    int m_nLoadTimes;
};
