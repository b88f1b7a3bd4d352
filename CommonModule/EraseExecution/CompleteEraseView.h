#pragma once

#include "CCustomWidget.h"

class PendingFailure;
class QMovie;
namespace Ui {
class CompleteEraseView;
}

// The fill page of a selective erase: the device overwrites its free space
// in one or two passes. In Erase Deleted Files and Erase Private Data the
// page follows the fill reports itself; in Erase Private Fragments its
// model does and only feeds it the progress.
class CompleteEraseView : public CCustomWidget
{
    Q_OBJECT

public:
    CompleteEraseView(int index, QWidget* parent = nullptr);
    ~CompleteEraseView() override;

    void SetNextStepText(QString text);
    void SetInitLable();
    // The fragments model's overall progress; never shown above 99.
    void setFillProgress(int percent);

    void InitShowEventData() override;
    void InitHideEventData() override;
    // The fill is cancelled and the run ends on the stopped page.
    void StopRun() override;

signals:
    void SignalSwitchPage(int page);
    void signalUpdateFillProcess(int percent);
    void signalFillDataFinished();

private slots:
    void SlotEraseConducting(int type, int value);
    void slotUpdateFillProcess(int percent);
    void OnFillDataStopBtn();
    void SetSendFinishedSignal();

private:
    void InitCtrl();
    void InitView();
    // The passes the feature's confirmation chose (0, 1 or 2).
    int FillTimes() const;

    QMovie* m_deviceMovie;
    QMovie* m_fillMovie;
    // A fill failure, told unless the device turns out to have left.
    PendingFailure* m_pFailure;
    bool m_bFinished;
    bool m_bSecondFill;
    // The page is shown: the fill reports belong to its run.
    bool m_bShown;
    Ui::CompleteEraseView* ui;
    int m_index;
};
