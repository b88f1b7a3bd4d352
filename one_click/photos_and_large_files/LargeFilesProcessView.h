#pragma once

#include "CCustomWidget.h"
#include "OneKeyClearPageIndex.h"

#include <QString>

class QMovie;

namespace Ui {
class LargeFilesProcessView;
}

// The page shown while photos or large files are exported, or backed up and
// deleted (pages 18, 19, 25 and 26). Only the large-file export (25) shows
// a percent; the others show a fixed estimate.
class LargeFilesProcessView : public CCustomWidget
{
    Q_OBJECT

public:
    struct TaskExecuteViewInfo
    {
        QString strImage;
        QString strGif;
        QString strText;
        bool bExportStatus = false;
    };

    LargeFilesProcessView(QWidget* parent, OneKeyClearPageIndex page);
    ~LargeFilesProcessView() override;

    void SetInfo(const TaskExecuteViewInfo& info);
    void SetInitProgressBar();
    void SetTotalExport(int total);

signals:
    void onShowNextView(int page);

public slots:
    void SetLargeFileView(int count);

private:
    Ui::LargeFilesProcessView* ui;
    int m_nTotalExport;
    QMovie* m_pTaskMovie;
    TaskExecuteViewInfo m_stInfo;
    OneKeyClearPageIndex m_nPageIndex;
};
