#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>
#include <memory>

struct PHOTO_INFO;
class EraseImageControls;
class PhotoView;
class QSpacerItem;

namespace Ui {
class ImagePreviewControls;
}

// The photos of one day in the photo viewer: a header with the day's
// tri-state box and count, and the day's cells five to a row, made in batches.
class ImagePreviewControls : public QWidget
{
    Q_OBJECT

public:
    ImagePreviewControls(QList<PHOTO_INFO>* list, const QString& date, int count, int eraseType, PhotoView* owner,
                         QWidget* parent = nullptr);
    ~ImagePreviewControls() override;

    // The positions of the day's records in the list, in list order; without
    // it the group finds them itself.
    void setRecordIndexes(const QVector<int>& indexes);
    int initData(int from, int to);
    bool loadFinshed();
    int getPreviewControlCheckBoxStates();
    void setImageControlStates(bool checked);
    void setImagePreviewControlCheckBoxStates(bool checked);
    void deleteImageControl();
    // Keeps cells only on the rows that reach into [top, bottom] (this
    // group's coordinates): cells of other rows go, and come back from their
    // records when their row does.
    void keepCellsBetween(int top, int bottom);
    // The day's cells made so far, in order; null where a cell is released.
    const QList<EraseImageControls*>& cells() const;

public slots:
    void slotCheckBoxChange(bool check);
    void slotCheckAllControlState();

private:
    void init();
    void setHeaderState(Qt::CheckState state);
    void ensureIndexes();
    EraseImageControls* makeCell(int slot);
    void releaseRow(int row);
    void restoreRow(int row);

    std::unique_ptr<Ui::ImagePreviewControls> ui;
    QList<PHOTO_INFO>* m_pPhotoList;
    QString m_strDate;
    int m_nPhotoCount;
    int m_nEraseType;
    PhotoView* m_pOwner;
    QList<EraseImageControls*> m_obLImageControls;
    int m_nPlacedCount;
    int m_nLoadedCount;
    bool m_bLoadFinished;
    bool m_bGroupChecked;
    QSpacerItem* m_pFillSpacer;
    bool m_bFillerAdded;
    QVector<int> m_obLIndexes;
    bool m_bIndexesKnown;
    // Records before this position of m_obLIndexes all have their cells.
    int m_nNextIndex;
    // The record position of each cell made, in grid order.
    QVector<int> m_obLCellRecords;
    // Grid rows that hold cells; the other rows hold none.
    QSet<int> m_obLLiveRows;
};
