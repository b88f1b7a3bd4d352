#pragma once

#include "CCustomWidget.h"
#include "KVCustomModelItem.h"
#include "ScanRecords.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>
#include <QVector>

class KVCustomWidget;
class QCheckBox;

namespace Ui {
class LargeFilesCleanView;
}

// The large-file list (page 24): the files the scan found, filtered by
// size and type, ticked by the user, then exported or backed up and
// deleted into a folder the user chooses.
class LargeFilesCleanView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit LargeFilesCleanView(QWidget* parent = nullptr);
    ~LargeFilesCleanView() override;

    void SetLargeFilesList(QList<ScanResultInfo>* list);
    void initCheckBox();

    // The upper-case type of a device path: from its last "." on, or the
    // whole path when it has none.
    static QString SuffixOf(const QString& path);
    // The picture a row shows for a file: its local copy when that reads as
    // an image, else the video or music icon by type, else none.
    static QString ThumbnailOf(const ScanResultInfo& record);

signals:
    void onShowBackView(int page);
    void onShowNextLargeFilesExportView(int page);
    void onShowNextLargeFilesDeleteView(int page);

public slots:
    void headerClicked_Slot(bool checked);
    void filterSizeSlot();
    void slotComboBox(int index);
    void changeIsCheck(QModelIndex index);
    void checkTitleCheckBox();
    void showBackViewSlot();
    void slotExportOnly();
    void showNextViewSlot();

private:
    void InitView();
    void InitHead();
    void LargeFilesSortList(QList<ScanResultInfo>* list);
    static void FillRow(const ScanResultInfo& record, int tag, KVCustomModelItem& item);
    // The rows of the list; the records hold the ticks and the filter, a
    // row made for the view follows them.
    int RowCount() const;
    void SetRowChecked(int row, bool checked);
    void SetActionsEnabled(bool enabled);
    bool MatchesType(const ScanResultInfo& record) const;
    // Only what the user sees may go: ticks on rows the filter hides are
    // dropped before an action. False when the folder choice ended it.
    bool PrepareAction();

    Ui::LargeFilesCleanView* ui;
    QCheckBox* m_pHeadCheckBox;
    QList<ScanResultInfo>* m_pLargeFilesList;
    KVCustomWidget* m_pTableModel;
    QStringList m_obLSuffix;
    int m_nSelectType;
};
