#pragma once

#include "CCustomWidget.h"
#include "ScanRecords.h"

#include <QList>
#include <QString>

#include <vector>

namespace Ui {
class ImageExportBrowseView;
}

// The photo export browser (page 17): the photos of the one-click scan by
// day in the photo grid, the picked count and size, and Export Only or
// Backup & Delete of the picked photos to a folder the user chooses.
class ImageExportBrowseView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit ImageExportBrowseView(QWidget* parent = nullptr);
    ~ImageExportBrowseView() override;

    void setExportBrowseData(QList<PHOTO_INFO>* list);
    void InitComboBox();
    void initData();
    // The grid of the current list: built now when the page is shown, else
    // when it is first shown.
    void Refill();
    // Empties the grid and frees its records: the list they point into is
    // about to change.
    void ClearPhotos();
    // The local day of a record's time, "yyyy-MM-dd".
    static QString DayKey(qint64 llTime);
    static void dateSort(QList<QString>& dates);
    static int GetDoubleMultiple(const double& value, const double& base, double& out);
    static QString GetTextPostfix(const int& index);

signals:
    void onStartExport(int page);
    void onStartDelete(int page);
    void onBackScanReslutView(int page);

public slots:
    void slotExportOnly();
    void slotExportDelete();
    void slotShowBackView();
    void slotComboBox(int index);
    void slotCheckBoxSelectAll(bool check);
    void selectionChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Init();
    void InitImage();
    void StartExport(int flag, bool deleting);
    void SetActionsEnabled(bool enabled);
    static QString SizeText(quint64 bytes);

    Ui::ImageExportBrowseView* ui;
    QList<PHOTO_INFO>* m_pPhotoList;
    QList<QString> m_obLDate;
    // The grid records of the fill shown; freed after the next load.
    std::vector<PHOTO_DATA> m_obRecords;
    bool m_bFillingCombo;
    // A fill waits for the page to be shown.
    bool m_bFillPending;
};
