/*
 * Carries one erase run from the confirmation page to a result page. Device tasks report through
 * CTaskCallback, and each report posts the next task or ends the run: backup, four erase phases,
 * restore, restart, then up to two fill passes. m_eStage is the shared gate: the task slots drop a
 * report unless this model is current and the run stands at the stage that report belongs to.
 * Successful ends go through EndRun, while failures go through Fail, which holds them back because
 * a lost device looks like a failure at first. Stopping is possible during backup and fill, not
 * during the erase.
 */
#include "KVEraseAllDataModel.h"
#include "LogCategories.h"

#include "BackupFailureText.h"
#include "CController.h"
#include "CGlobalData.h"
#include "CTaskCallback.h"
#include "EraseAllDataFailureView.h"
#include "EraseAllDataFinishedView.h"
#include "EraseAllDataProcessView.h"
#include "EraseAllDataView.h"
#include "EraseShell.h"
#include "EraseTabPage.h"
#include "FillDataProcessView.h"
#include "KVMessageBox.h"
#include "PendingFailure.h"
#include "UtilityTool.h"

#include <QDebug>
#include <QStackedWidget>

#include <utility>

namespace {
// These are page numbers in the stacked widget, and views also send them as plain integers (0 for
// home, 10 for a stopped fill), so renumbering here means changing those views too.
enum Page {
    ePageStart = 0,
    ePageConfirm = 1,
    ePageProgress = 2,
    ePageStopped = 3,
    ePageFailure = 4,
    ePageRestart = 7,
    ePageFill = 8,
    ePageFillFailure = 9,
    ePageFillStopped = 10,
    ePageFinished = 11
};
// Report codes from different tasks share this list; a code has its meaning only in the slot that
// compares it.
enum Notify {
    eFillPassDone = 14,
    eFillProgress = 18,
    eBackupDone = 25,
    eRestartAfterRestore = 27,
    eRestoreFailed = 28,
    eBackupProgress = 73,
    ePhaseFailed = 3
};
const int kEraseAllDataModel = 1;
// A backup that fails with this code leads to the failure page instead of a message box.
const int kBackupSilentCode = 1003;
} // namespace

KVEraseAllDataModel* KVEraseAllDataModel::m_pKVEraseAllDataModel = nullptr;

KVEraseAllDataModel::KVEraseAllDataModel(QWidget* parent)
    : KVModel(parent)
    , m_pEraseAllDataSafe(nullptr)
    , m_pRestartView(nullptr)
    , m_nSafeLevel(1)
    , m_nFillTimes(1)
    , m_eStage(eRunIdle)
    , m_ullRunDevice(0)
    , m_bRunDeviceLeft(false)
    , m_bBackupEndPending(false)
    , m_pFailure(new PendingFailure(this))
    , m_nPendingNotify(0)
    , m_nPendingParam(0)
{
    // The pages are built before currentChanged is connected below, so the first switch to the
    // start page does not reach slotPageChanged. InitModel also copies the level from the
    // confirmation view; the defaults set afterwards replace it until slotErase reads the user's
    // choice.
    InitModel();
    m_nSafeLevel = 1;
    m_nFillTimes = 1;
    m_pKVEraseAllDataModel = this;

    CTaskCallback* bridge = CTaskCallback::GetInstance();
    connect(bridge, &CTaskCallback::signalBackupDevData, this, &KVEraseAllDataModel::SlotBackupCallback);
    connect(bridge, &CTaskCallback::signalEraseAllTask, this, &KVEraseAllDataModel::SlotEraseAllTaskCallback);
    connect(bridge, &CTaskCallback::signalRestoreDevData, this, &KVEraseAllDataModel::SlotRestoreCallback);
    connect(bridge, &CTaskCallback::signalFillDataSignal, this, &KVEraseAllDataModel::SlotFillDataCallback);
    connect(bridge, &CTaskCallback::singalDevDisconnFromPC, this, &KVEraseAllDataModel::slotDeviceRemoved);
    connect(m_pStackedWidget, &QStackedWidget::currentChanged, this, &KVEraseAllDataModel::slotPageChanged);
}

KVEraseAllDataModel::~KVEraseAllDataModel()
{
    // A newer instance may have taken over the pointer, so it is cleared only when it still refers
    // to this object.
    if (m_pKVEraseAllDataModel == this)
        m_pKVEraseAllDataModel = nullptr;
}

KVEraseAllDataModel* KVEraseAllDataModel::GetInstance()
{
    return m_pKVEraseAllDataModel;
}

void KVEraseAllDataModel::InitModel()
{
    m_pEraseTabPage = new EraseTabPage(this, kEraseAllDataModel);
    m_pEraseTabPage->initView(tr("Erase"), tr("Erase All Data "),
                              tr("Erase all data permanently and keep your private data completely gone."));
    connect(m_pEraseTabPage, &EraseTabPage::SignalSwitchPage, this, &KVEraseAllDataModel::SwitchPage);
    AddWidget(ePageStart, m_pEraseTabPage);

    m_pEraseAllDataSafe = new EraseAllDataView(this);
    m_pEraseAllDataSafe->initView();
    connect(m_pEraseAllDataSafe, &EraseAllDataView::onErase, this, &KVEraseAllDataModel::slotErase);
    connect(m_pEraseAllDataSafe, &EraseAllDataView::onBackHome, this, &KVEraseAllDataModel::SwitchPage);
    AddWidget(ePageConfirm, m_pEraseAllDataSafe);

    m_pProcessView = new EraseAllDataProcessView(this);
    m_pProcessView->SetNextStepText(tr("Next Process: Erase Data"));
    m_pProcessView->initEraseProcessView();
    connect(this, &KVEraseAllDataModel::onUpdateBackupData, m_pProcessView,
            &EraseAllDataProcessView::slotScanDataProcess);
    connect(m_pProcessView, &EraseAllDataProcessView::SignalBackupStop, this, &KVEraseAllDataModel::slotStopBackupTask);
    connect(m_pProcessView, &EraseAllDataProcessView::SignalStopDeclined, this, &KVEraseAllDataModel::slotStopDeclined);
    AddWidget(ePageProgress, m_pProcessView);

    m_pStopView = new EraseAllDataFailureView(this);
    connect(m_pStopView, &EraseAllDataFailureView::SignalSwitchPage, this, &KVEraseAllDataModel::SwitchPage);
    AddWidget(ePageStopped, m_pStopView);

    m_pFailureView = new EraseAllDataFailureView(this);
    connect(m_pFailureView, &EraseAllDataFailureView::SignalSwitchPage, this, &KVEraseAllDataModel::SwitchPage);
    AddWidget(ePageFailure, m_pFailureView);

    // Pages 5 and 6 only keep the later pages at their numbers: nothing shows
    // them, so they are left empty.
    AddWidget(5, new QWidget(this));
    AddWidget(6, new QWidget(this));

    m_pRestartView = new EraseAllDataProcessView(this);
    m_pRestartView->initRestartView();
    qCDebug(lcEraseAll) << "m_pEraseAllDataSafe->m_nSafeLevel===" << m_pEraseAllDataSafe->m_nSafeLevel;
    m_nSafeLevel = m_pEraseAllDataSafe->m_nSafeLevel;
    UpdateRestartNextStep();
    m_pRestartView->SetPageType(1);
    AddWidget(ePageRestart, m_pRestartView);

    m_pFillView = new FillDataProcessView(this);
    m_pFillView->SetNextStepText(tr("Next Process: Finish"));
    connect(m_pFillView, &FillDataProcessView::SignalFillStop, this, &KVEraseAllDataModel::slotStopFillTask);
    AddWidget(ePageFill, m_pFillView);

    m_pFillFailureView = new EraseAllDataFailureView(this);
    connect(m_pFillFailureView, &EraseAllDataFailureView::SignalSwitchPage, this, &KVEraseAllDataModel::SwitchPage);
    AddWidget(ePageFillFailure, m_pFillFailureView);

    m_pFillStopView = new EraseAllDataFailureView(this);
    connect(m_pFillStopView, &EraseAllDataFailureView::SignalSwitchPage, this, &KVEraseAllDataModel::SwitchPage);
    AddWidget(ePageFillStopped, m_pFillStopView);

    m_pFinishedView = new EraseAllDataFinishedView(this);
    m_pFinishedView->setLabelText(tr("All the data has been erased."));
    connect(m_pFinishedView, &EraseAllDataFinishedView::SignalSwitchPage, this, &KVEraseAllDataModel::SwitchPage);
    AddWidget(ePageFinished, m_pFinishedView);

    SwitchPage(ePageStart);
}

void KVEraseAllDataModel::SetSwitchPage(int page)
{
    SwitchPage(page);
}

void KVEraseAllDataModel::EraseAllDataGetDeviceInfo()
{
    const DEVICE_DETAIL_INFO& info = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // Sizes are signed in the device info. Without the clamp, an unknown size of -1 would turn
    // into 18446744073709551615 when converted to unsigned.
    m_pEraseTabPage->SetDeviceInfo(info.strDeviceName + QStringLiteral(" (") + info.strDeviceModel + QStringLiteral(")"),
                                   qulonglong(qMax<qint64>(0, info.llFreeSpace)),
                                   qulonglong(qMax<qint64>(0, info.llTotalSpace)));
}

bool KVEraseAllDataModel::IsCurrent() const
{
    return EraseShell::CurrentModelIndex() == kEraseAllDataModel;
}

void KVEraseAllDataModel::UpdateRestartNextStep()
{
    // Levels 1 and 2 are followed by a fill after the restart, level 0 goes straight to the
    // finish. Another value leaves the previous text in place.
    if (m_nSafeLevel == 1 || m_nSafeLevel == 2)
        m_pRestartView->SetNextStepText(tr("Next Process: Unrecoverable Erasure"));
    else if (m_nSafeLevel == 0)
        m_pRestartView->SetNextStepText(tr("Next Process: Finish"));
}

void KVEraseAllDataModel::EndRun(int page)
{
    // The stage goes idle before the page changes, so task reports arriving from now on are
    // dropped.
    m_eStage = eRunIdle;
    m_bBackupEndPending = false;
    EraseShell::SetTabsEnabled(true);
    SwitchPage(page);
}

void KVEraseAllDataModel::Fail(int page, std::function<void()> tell)
{
    m_eStage = eRunIdle;
    m_bBackupEndPending = false;
    // The run has ended: no Stop while the page waits.
    if (page == ePageProgress)
        m_pProcessView->SetHideStopBtn();
    // The failure is told later, and only while the user is still on the page where it happened.
    // Until then the run is already idle, yet IsPending stays true, which is how slotDeviceRemoved
    // recognises that the failure was really the device leaving and replaces it with its own
    // message.
    m_pFailure->Defer([this, page] { return IsCurrent() && CurrentPage() == page; }, std::move(tell));
}

void KVEraseAllDataModel::slotErase(int iPage)
{
    m_pProcessView->SetLabelInfo(tr("Scanning, please wait..."));
    m_pProcessView->SetNextStepText(tr("Next Process: Erase Data"));
    m_pProcessView->SetShowStopBtn();
    // Level and pass count are copied at the start of the run. m_nFillTimes is counted down while
    // filling, so it must be taken afresh for each run.
    m_nSafeLevel = m_pEraseAllDataSafe->m_nSafeLevel;
    m_nFillTimes = m_pEraseAllDataSafe->m_nFillTimes;
    // The four result pages are prepared now, while m_nFillTimes still holds the full count; they
    // list the fill line only if this run fills.
    const bool showFillStep = m_nFillTimes > 0;
    m_pStopView->initEraseStopView(showFillStep);
    m_pFailureView->initEraseFailureView(showFillStep);
    m_pFillFailureView->initFillFailureView(showFillStep);
    m_pFillStopView->initFillStopView(showFillStep);
    // All run state is reset before the page switch: the stage admits backup reports, the handle
    // tells this device from others, and leftovers of an earlier run, including an untold failure,
    // are dropped.
    m_eStage = eRunBackup;
    m_ullRunDevice = EraseShell::CurrentDevice();
    m_bRunDeviceLeft = false;
    m_bBackupEndPending = false;
    m_pFailure->Drop();
    SwitchPage(iPage);
}

void KVEraseAllDataModel::SlotBackupCallback(int nNotifyType, int nParam)
{
    if (!IsCurrent() || m_eStage != eRunBackup)
        return;
    const EraseAllDataProcessView::StopState stop = m_pProcessView->GetStopState();
    if (nNotifyType == eBackupProgress) {
        if (stop != EraseAllDataProcessView::eStopCancelling)
            emit onUpdateBackupData(nParam);
        return;
    }
    if (stop == EraseAllDataProcessView::eStopCancelling)
        return; // a confirmed stop starts no erase; the stop page follows
    // The user is still deciding, so the end of the backup is parked. Answering No replays it
    // through slotStopDeclined; a confirmed stop ends the run without it. Starting the erase here
    // would make the open question meaningless.
    if (stop == EraseAllDataProcessView::eStopAsking) {
        m_bBackupEndPending = true;
        m_nPendingNotify = nNotifyType;
        m_nPendingParam = nParam;
        return;
    }
    HandleBackupEnd(nNotifyType, nParam);
}

void KVEraseAllDataModel::slotStopDeclined()
{
    // Declining usually finds nothing parked and the backup simply goes on. The stage check covers
    // a run that ended while the question was open.
    if (!m_bBackupEndPending || m_eStage != eRunBackup)
        return;
    m_bBackupEndPending = false;
    HandleBackupEnd(m_nPendingNotify, m_nPendingParam);
}

bool KVEraseAllDataModel::IsRunPage(int page) const
{
    return page == ePageProgress || page == ePageRestart || page == ePageFill;
}

bool KVEraseAllDataModel::RunStoppable() const
{
    return m_eStage != eRunErase;
}

void KVEraseAllDataModel::HandleBackupEnd(int nNotifyType, int nParam)
{
    // Progress was filtered out earlier, so a code other than eBackupDone counts as a failed
    // backup, with nParam as its error code.
    if (nNotifyType == eBackupDone) {
        // From here on the device is being erased and cannot be stopped.
        m_eStage = eRunErase;
        m_pProcessView->SetHideStopBtn();
        CController::GetInstance()->PostEraseAllTask(eEraseAllStep1);
        SwitchPage(ePageProgress);
        return;
    }
    Fail(ePageProgress, [this, nParam] {
        // The run is closed first, so the message box opens over the start page with the tabs
        // already enabled. For the silent code a second switch moves on to the failure page.
        EndRun(ePageStart);
        if (nParam == kBackupSilentCode) {
            SwitchPage(ePageFailure);
            return;
        }
        KVMessageBox box(BackupFailureText(nParam), tr("Data Analysis Failed"), KVMessageBox::Ok, this);
        box.exec();
    });
}

void KVEraseAllDataModel::SlotEraseAllTaskCallback(int nFlage, int nNotifyType)
{
    if (!IsCurrent() || m_eStage != eRunErase)
        return;
    // Each phase has its own completion code (35, 33, 34, 36 in phase order), and phase and code
    // must both match before the next task is posted. A report that matches no pair and is not
    // ePhaseFailed changes nothing. The restore follows phase four without a stage change, so
    // SlotRestoreCallback also expects eRunErase.
    if (nFlage == eEraseAllStep1 && nNotifyType == 35)
        CController::GetInstance()->PostEraseAllTask(eEraseAllStep2);
    else if (nFlage == eEraseAllStep2 && nNotifyType == 33)
        CController::GetInstance()->PostEraseAllTask(eEraseAllStep3);
    else if (nFlage == eEraseAllStep3 && nNotifyType == 34)
        CController::GetInstance()->PostEraseAllTask(eEraseAllStep4);
    else if (nFlage == eEraseAllStep4 && nNotifyType == 36)
        CController::GetInstance()->PostRestoreDevDataTask(eRestoreAfterEraseAll);
    else if (nNotifyType == ePhaseFailed) {
        // A failed phase ends the run.
        Fail(ePageProgress, [this] { EndRun(ePageFailure); });
    }
}

void KVEraseAllDataModel::SlotRestoreCallback(int nNotifyType, int nParam)
{
    qCDebug(lcEraseAll) << __FILE__ << "SlotRestoreCallback" << "nNotifyType =" << nNotifyType << "nParam =" << nParam;
    if (!IsCurrent() || m_eStage != eRunErase)
        return;
    if (nNotifyType == eRestoreFailed) {
        Fail(ePageProgress, [this, nParam] {
            // Unlike the backup failure, the box comes first here and the start page appears after
            // it is closed.
            KVMessageBox box(tr("It failed to erasing data for unknown error. Please restart this program and try it again. (Error code: %1)")
                                 .arg(nParam),
                             tr("Data Erasing Failed"), KVMessageBox::Ok, this);
            box.exec();
            EndRun(ePageStart);
        });
        return;
    }
    if (nNotifyType == eRestartAfterRestore) {
        // The restart makes the device disappear for a while. The stage and the shell's restarting
        // flag are both set before the page changes, and slotDeviceRemoved ignores removals while
        // either holds.
        m_eStage = eRunRestart;
        EraseShell::SetRestarting(true);
        m_pRestartView->SetRestartTimerStart();
        m_pRestartView->SetPageType(1);
        UpdateRestartNextStep();
        SwitchPage(ePageRestart);
    }
}

void KVEraseAllDataModel::SlotFillDataCallback(int nNotifyType, int nParam)
{
    if (!IsCurrent() || m_eStage != eRunFill)
        return;
    if (nNotifyType == eFillProgress) {
        // Level 0 has no fill and would divide by zero. At level 2 each pass covers half: a report
        // of 80 gives (2-2)*50+40 = 40 in the first pass and (2-1)*50+40 = 90 in the second. At
        // level 1 the report is shown as it is.
        if (m_nSafeLevel > 0)
            m_pFillView->setFillProgress((m_nSafeLevel - m_nFillTimes) * 50 + nParam / m_nSafeLevel);
        return;
    }
    if (nNotifyType == eFillPassDone) {
        // A count of 2 means another pass is due: it drops to 1, which also moves the progress
        // offset to 50, and the task is posted again. The next completion then ends the run.
        if (m_nFillTimes == 2) {
            m_nFillTimes = 1;
            CController::GetInstance()->PostFillDataTask();
        } else {
            EndRun(ePageFinished);
        }
        return;
    }
    // Codes other than progress and pass done are taken as a failed fill.
    Fail(ePageFill, [this] { EndRun(ePageFillFailure); });
}

void KVEraseAllDataModel::slotStopBackupTask(int)
{
    // slotDeviceRemoved stays silent when a confirmed stop is in progress and leaves this flag, so
    // the stop ends here without EndRun, which would unlock the tabs.
    if (m_bRunDeviceLeft) {
        // The device left during the wait: the window shows the no-device
        // page and the tabs stay locked until a device is ready again.
        m_eStage = eRunIdle;
        m_bBackupEndPending = false;
        SwitchPage(ePageStart);
        return;
    }
    EndRun(ePageStopped);
}

void KVEraseAllDataModel::slotStopFillTask(int)
{
    // A fill that has failed meanwhile tells its failure.
    if (m_pFailure->TellNow())
        return;
    // Going idle before the cancel makes SlotFillDataCallback drop whatever the cancelled task
    // still reports; otherwise such a report would be taken as a failure.
    m_eStage = eRunIdle;
    EraseShell::SetTabsEnabled(true);
    CController::GetInstance()->CancelTask(eTaskFill);
    UtilityTool::WriteToLogFile("EraseAllData Stop Fill.");
    SwitchPage(ePageFillStopped);
}

// Arriving at the fill page counts as the start of filling only when coming from the restart.
// Arriving at the finished page closes the run, which also covers a run that goes there directly
// from the restart without a fill.
void KVEraseAllDataModel::slotPageChanged(int page)
{
    // The main window moves the run on after the restart.
    if (page == ePageFill && m_eStage == eRunRestart) {
        m_eStage = eRunFill;
        // The device is back, perhaps under a new handle.
        m_ullRunDevice = EraseShell::CurrentDevice();
    }
    else if (page == ePageFinished)
        m_eStage = eRunIdle;
}

void KVEraseAllDataModel::slotDeviceRemoved(qulonglong device)
{
    // A handle of 0 means the run's device is not known, and then a removal of any device is
    // considered.
    if (m_ullRunDevice != 0 && device != m_ullRunDevice)
        return; // another phone; the run goes on
    if (EraseShell::IsRestarting() || m_eStage == eRunRestart)
        return;
    // A failure not told yet was the device leaving.
    const bool justFailed = m_pFailure->IsPending();
    m_pFailure->Drop();
    // An idle model has no run to interrupt, except when the pending failure just dropped had set
    // it idle moments before.
    if (m_eStage == eRunIdle && !justFailed)
        return;
    m_bRunDeviceLeft = true;
    // The device left in the middle of the run: it did not finish.
    m_eStage = eRunIdle;
    m_bBackupEndPending = false;
    if (m_pProcessView->GetStopState() == EraseAllDataProcessView::eStopCancelling)
        return; // the user stopped the run; the stop page follows
    // The state is settled before exec, because the box runs its own event loop and other slots
    // can be called while it is open.
    KVMessageBox box(tr("The device was disconnected before the erase was finished. Please reconnect it and start the erase again."),
                     tr("Data Erasing Failed"), KVMessageBox::Ok, this);
    box.setIcon(QStringLiteral("tip_warning.png"));
    box.exec();
}
