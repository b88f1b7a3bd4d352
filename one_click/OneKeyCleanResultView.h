#pragma once

#include "CCustomWidget.h"

#include <QSet>

namespace Ui {
class OneKeyCleanResultView;
}

// Quick-scan result: one row per category with what it can free, the total
// found, the space released since the quick scan ended, Rescan and Back.
class OneKeyCleanResultView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit OneKeyCleanResultView(QWidget* parent = nullptr);
    ~OneKeyCleanResultView() override;

    void InitImage();
    void ResetViewState();
    void InitView();

signals:
    void ShowJunkView(int page);
    void ShowImageView(int page);
    void ShowLargeFilesView(int page);
    void ShowAppView(int page);
    void ShowCacheView(int page);
    void Rescan();
    void onBack();
    void onBackHome(int page);

public slots:
    void UpdateResultInfo(int nTaskType);
    // nType 0 replaces the released figure, any other value adds to it.
    void UpdateClearSize(qulonglong size, int nType);
    // Whether the last scan of a kind ran to its end; a row of a kind that
    // did not says so instead of its figure.
    void SetScanFinished(int nTaskType, bool finished);
    void slotShowJunkView();
    void slotShowCacheView();
    void slotShowImageView();
    void slotShowLargeFilesView();
    void slotShowAppView();
    void slotRescan();
    void slotBackHome();

private:
    Ui::OneKeyCleanResultView* ui;
    // The row of the kind says its scan did not finish, when so.
    void MarkUnfinishedRow(int nTaskType);

    quint64 m_llReleasedSize;
    QSet<int> m_unfinishedKinds;
};
