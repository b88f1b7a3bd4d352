#pragma once

#include "KVModel.h"

#include <functional>

class EraseAllDataView;
class EraseAllDataProcessView;
class EraseAllDataFailureView;
class EraseAllDataFinishedView;
class EraseTabPage;
class FillDataProcessView;
class PendingFailure;

// Erase All Data: the page stack of the feature and the chain of device
// tasks of one run - backup, the four erase phases, restore, restart and
// the free-space fill passes of the security level.
class KVEraseAllDataModel : public KVModel
{
    Q_OBJECT

public:
    explicit KVEraseAllDataModel(QWidget* parent = nullptr);
    ~KVEraseAllDataModel() override;

    static KVEraseAllDataModel* GetInstance();
    // Not while the device is being erased.
    bool RunStoppable() const override;
    void SetSwitchPage(int page);
    void EraseAllDataGetDeviceInfo();

    EraseAllDataView* m_pEraseAllDataSafe;
    EraseAllDataProcessView* m_pRestartView;
    // Level strength and fill passes of the run (0 Low, 1 Medium, 2 High).
    int m_nSafeLevel;
    int m_nFillTimes;

signals:
    void onUpdateBackupData(int percent);

private slots:
    void SlotBackupCallback(int nNotifyType, int nParam);
    void SlotEraseAllTaskCallback(int nFlage, int nNotifyType);
    void SlotRestoreCallback(int nNotifyType, int nParam);
    void SlotFillDataCallback(int nNotifyType, int nParam);
    void slotErase(int iPage);
    void slotStopBackupTask(int page);
    void slotStopFillTask(int page);
    void slotStopDeclined();
    void slotDeviceRemoved(qulonglong device);
    void slotPageChanged(int page);

protected:
    // The progress, restart and fill pages.
    bool IsRunPage(int page) const override;

private:
    // Where the run stands; reports that do not belong to it are dropped.
    enum RunStage { eRunIdle, eRunBackup, eRunErase, eRunRestart, eRunFill };

    void InitModel();
    bool IsCurrent() const;
    void HandleBackupEnd(int nNotifyType, int nParam);
    void UpdateRestartNextStep();
    void EndRun(int page);
    // The run has failed at the stage of `page`: told once it is known not
    // to be its device leaving (the removal then tells the run was cut off).
    void Fail(int page, std::function<void()> tell);

    EraseTabPage* m_pEraseTabPage;
    EraseAllDataProcessView* m_pProcessView;
    FillDataProcessView* m_pFillView;
    EraseAllDataFailureView* m_pStopView;
    EraseAllDataFailureView* m_pFailureView;
    EraseAllDataFailureView* m_pFillFailureView;
    EraseAllDataFailureView* m_pFillStopView;
    EraseAllDataFinishedView* m_pFinishedView;
    RunStage m_eStage;
    // The device of the run; removals of other devices are not ours.
    qulonglong m_ullRunDevice;
    // The device of the run has left; nothing is unlocked for it any more.
    bool m_bRunDeviceLeft;
    // A backup end that arrived while the Stop question was open.
    bool m_bBackupEndPending;
    // The run's failure, waiting to be told.
    PendingFailure* m_pFailure;
    int m_nPendingNotify;
    int m_nPendingParam;

    static KVEraseAllDataModel* m_pKVEraseAllDataModel;
};
