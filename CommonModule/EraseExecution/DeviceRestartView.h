#pragma once

#include "CCustomWidget.h"

#include <QMap>
#include <QString>

class PendingFailure;
class QMovie;
class QTimer;
namespace Ui {
class DeviceRestartView;
}

// One class, two pages of a selective erase:
//  - erase role (page 4): the grid of the categories posted, a wait for the
//    end report of each, then the restore request (or, when a category
//    failed, the failure box and page 8);
//  - restart role (page 5): the restore's progress, the restart with its
//    unlock prompt and a repeating watchdog while the device is away.
class DeviceRestartView : public CCustomWidget
{
    Q_OBJECT

public:
    enum EType { eErase = 0, eRestart = 1 };

    DeviceRestartView(int index, int etype, QWidget* parent = nullptr);
    ~DeviceRestartView() override;

    // Starts an erase run: the categories whose value in the map is true
    // are awaited. The map stays the caller's and must outlive the run.
    void ResetData(QMap<QString, bool>* map);
    void SetNextStepText(QString text);
    // The security level of the run under way, as it started: the restart's
    // next step follows it, not a level set later.
    void SetRunLevel(int level);
    // The restart role's waiting state: restore progress at 1 %, Stop shown,
    // watchdog stopped.
    void InitUpdateWid();

    void StopTimer();
    void Startimer();

    void InitShowEventData() override;
    void InitHideEventData() override;
    // Erase role: the erases not started yet are dropped and the run ends on
    // the stopped page. Restart role: the restore is stopped; once it has
    // come through, the device restarts all the same, nothing follows it (no
    // fill) and the stopped page tells that the data deletion was done.
    void StopRun() override;

signals:
    void signalRestartStopBtn();
    void SignalSwitchPage(int page);
    void SignalFragmentFailPage(int page);
    void signalUpdateRestoreProcess(int nParam);
    void signEraseFinished();

private slots:
    // The end report of one category erase, whichever it is.
    void slotCategoryErased(int nNotifyType, int nParam);
    void CheckEraseFinished();
    void slotEraseFinished();
    void slotResatrProcess(int type, int value);
    void slotUpdateBackupProcess(int nValue);
    void SlotTimeoutDone();
    void SlotRestoreReturn();
    void OnRestartStopBtn();

private:
    static constexpr int kCategories = 21;

    void InitCtrl();
    void InitView();
    bool IsCurrentModel() const;
    void StopAfterRestore();
    // The failure box and page, once no removal of the device followed.
    void ShowFailure(int code, int page);

    Ui::DeviceRestartView* ui;
    int m_type;
    int m_index;
    QTimer* m_timer;
    PendingFailure* m_pFailure;
    QMovie* m_deviceMovie;
    QMovie* m_eraseMovie;
    // True while a category's erase has not reported.
    bool m_bWaiting[kCategories];
    // The signal index of each category's end report on the bridge.
    int m_nSignalIndex[kCategories];
    // An erase run is under way; its end (restore or failure) comes once.
    bool m_bRunning;
    bool m_bCategoryFailed;
    int m_nFailureCode;
    // The level of the run under way (SetRunLevel).
    int m_nRunLevel = 1;
    // The restore was stopped: reports still queued for this page are dropped.
    bool m_bStopped = false;
    // The last restore of an earlier run when the page was shown: a later
    // one is this run's.
    quint64 m_nRestoreOfEarlierRun = 0;
    // The page is the one its model shows.
    bool m_bShown = false;
    // The restart has begun (restart role).
    bool m_bRestartBegun = false;
    // The run was stopped once its restore had come through: the device
    // still restarts, and its return is taken as the restart's.
    bool m_bStoppedAfterRestore = false;
};
