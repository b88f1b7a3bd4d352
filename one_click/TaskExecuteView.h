#pragma once

#include "CCustomWidget.h"
#include "OneKeyClearPageIndex.h"

#include <QString>

class QMovie;

namespace Ui {
class TaskExecuteView;
}

// The page shown while a clean of the model runs: junk being cleared
// (page 5), photos exported before compression (13) or compressed (14).
class TaskExecuteView : public CCustomWidget
{
    Q_OBJECT

public:
    struct TaskExecuteViewInfo
    {
        QString strImage;
        QString strGif;
        QString strText;
        QString strButtonText;
    };

    TaskExecuteView(QWidget* parent, OneKeyClearPageIndex page);
    ~TaskExecuteView() override;

    void SetMaxValue(qulonglong value);
    void SetMaxSize(int size);
    void SetInitProgressBar();
    void SetInfo(const TaskExecuteViewInfo& info);

signals:
    void onClickedCancel(int page);

public slots:
    void SetExportData(int nCountNum);
    void SetExpressionData(int times, qulonglong value);
    void ClickedCancel();

private:
    // Percent of the run's photos; 0 while the run has no photo count.
    int Percent(int count) const;

    Ui::TaskExecuteView* ui;
    qulonglong m_llMaxValue;
    int m_nMaxSize;
    QMovie* m_pTaskMovie;
    TaskExecuteViewInfo m_stInfo;
    OneKeyClearPageIndex m_nPageIndex;
};
