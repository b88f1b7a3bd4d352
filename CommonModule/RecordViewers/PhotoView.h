#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

struct PHOTO_INFO;
class ImagePreviewControls;
class QVBoxLayout;

namespace Ui {
class PhotoView;
}

// The attachments of one category as thumbnails grouped by day, newest day
// first, with a day chooser, day boxes and Select All. The days are worked
// out when the view is first shown or used; day groups and their cells are
// made in batches as the user scrolls.
class PhotoView : public QWidget
{
    Q_OBJECT

public:
    PhotoView(int eraseType, QList<PHOTO_INFO>* list, QWidget* parent = nullptr);
    PhotoView(int eraseType, QList<PHOTO_INFO>* list, int indexId, QWidget* parent = nullptr);
    ~PhotoView() override;

    void RefreshCheckBoxInit(bool checked);
    void setTwoCheckBoxStates();

    // The day of a record, "yyyy-MM-dd"; empty for a record without a time
    // or date text.
    static QString DayOf(const PHOTO_INFO& photo);
    // How a day is shown: records without one go under "unknown".
    static QString DayText(const QString& day);

    // The day groups, newest day first; null for a day whose group is not
    // built yet (groups are built as the view reaches their day).
    const QList<ImagePreviewControls*>& groups();
    const QList<QString>& days();
    int loadTimes();

signals:
    void checkCheckSignal(int check);
    void checkCheckSignal(int check, int indexId);

public slots:
    // The category box of the scan page (of a WeChat account's grid).
    void receiveLeftCheckBoxState(bool checked);
    void receiveLeftCheckBoxState(bool checked, int indexId);

private slots:
    void slotCheckBoxSelectAll(bool checked);
    void slotComboBox(int index);
    void slotCheckBoxCurrentDate(bool checked);
    void onSliderChanged(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void construct(bool fixedIndicator);
    // The days and the first batch, once.
    void ensureContent();
    // The day's group, built (hidden) on first use.
    ImagePreviewControls* group(int day);
    // A day's box state (0, 1, 2), built or not.
    int dayState(int day);
    // Ticks or unticks a whole day, built or not.
    void setDayChecked(int day, bool checked);
    void InitCtrl();
    void InitComboBox();
    void InitData();
    void clearGridLayout();
    void setPhotoDataCheck();
    void getImagePreviewControlStates();
    int aggregateState();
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
    // The box state of each day whose group is not built (0 or 2).
    QVector<int> m_obLDayState;
    QList<ImagePreviewControls*> m_obLPreviewControls;
    QVBoxLayout* m_pGroupLayout;
    int m_nShowMode;
    int m_nCurrentDate;
    int m_nLoadTimes;
    bool m_bContentBuilt;
};
