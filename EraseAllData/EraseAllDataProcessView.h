#pragma once

#include "CCustomWidget.h"

class QMovie;
class QTimer;
namespace Ui {
class EraseAllDataProcessView;
}

// The progress page of Erase All Data: the backup and the erase phases
// (with Stop), or the wait for the device to restart.
class EraseAllDataProcessView : public CCustomWidget
{
    Q_OBJECT

public:
    // Where the Stop question stands.
    enum StopState { eStopNone, eStopAsking, eStopCancelling };

    explicit EraseAllDataProcessView(QWidget* parent = nullptr);
    ~EraseAllDataProcessView() override;

    void initEraseProcessView();
    void initRestartView();
    void SetNextStepText(QString text);
    void SetLabelInfo(QString text);
    void SetShowStopBtn();
    // Once the backup has ended the erase can no longer be stopped.
    void SetHideStopBtn();
    void SetPageType(int type);
    StopState GetStopState() const;

    void SetRestartTimerStart();
    void StopRestartTimer();

    void InitHideEventData() override;
    // The backup is cancelled; the erase phases and the restart cannot be
    // stopped.
    void StopRun() override;

signals:
    void SignalBackupStop(int page);
    // The user pressed Stop and then kept the operation going.
    void SignalStopDeclined();

public slots:
    void slotStop();
    void BackupStopTime();
    void SlotEraseStopTask();
    void SlotEraseReturnHome();
    void slotScanDataProcess(int percent);
    void SlotRestartTimeOut();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void PlayMini();
    void PlayLarge(const QString& name, int width, int height);
    void DressStop();

    Ui::EraseAllDataProcessView* ui;
    QTimer* m_ResartTimer;
    int m_nPageType;
    StopState m_eStopState;
    QMovie* m_pMiniMovie;
    QMovie* m_pLargeMovie;
};
