/*
 * Plays one of two roles, fixed by the type given to the constructor. In the erase role ResetData
 * marks the posted categories as awaited, slotCategoryErased ticks them off, and when none is left
 * slotEraseFinished posts the restore and switches to the restart page, or has the first failure
 * told. In the restart role slotResatrProcess follows the restore up to the device's restart, and
 * m_timer reminds the user to reconnect. StopRun serves both roles and has to tell whether a
 * restore has come through, since the restart after it goes ahead anyway. InitShowEventData must
 * have run before restore reports count.
 */
#include "DeviceRestartView.h"
#include "LogCategories.h"

#include "CController.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "Delays.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "KVCustomNOButton.h"
#include "KVMessageBox.h"
#include "KVMovieGate.h"
#include "KVStopQuestion.h"
#include "PendingFailure.h"
#include "RestoreFailureText.h"
#include "ui_DeviceRestartView.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMovie>
#include <QTimer>

namespace {
// The signal pointer is used twice: to connect the slot and to work out the index by which the
// slot recognises the signal.
struct Category
{
    const char* key;                         // key in the posted-category map
    void (CTaskCallback::*signal)(int, int); // the bridge's end report of its erase
};

// A row's position is also its index in m_bWaiting and m_nSignalIndex. A posted key without a row
// here is not awaited.
const Category kCategoryTable[] = {
    {"Message", &CTaskCallback::signalEraseSMSData},
    {"Call History", &CTaskCallback::signalEraseCallLogData},
    {"SafariCookie", &CTaskCallback::signalEraseSafariCookieData},
    {"SafariCache", &CTaskCallback::signalEraseSafariCacheData},
    {"SafariHistory", &CTaskCallback::signalEraseSafariHistoryData},
    {"Photo&Videos", &CTaskCallback::signalErasePhotoAndVideoData},
    {"Note", &CTaskCallback::signalEraseNoteData},
    {"MsgAttach", &CTaskCallback::signalEraseSMSAttachmentData},
    {"NoteAttach", &CTaskCallback::signalEraseNoteAttachmentData},
    {"WhatsApp", &CTaskCallback::signalEraseWhatsAppData},
    {"WhatsAppAttach", &CTaskCallback::signalEraseWhatsAppAttachmentData},
    {"WeChat", &CTaskCallback::signalEraseWeChatData},
    {"WeChatAttachment", &CTaskCallback::signalEraseWeChatAttachmentData},
    {"Viber", &CTaskCallback::signalEraseViberData},
    {"LINE", &CTaskCallback::signalEraseLineData},
    {"Kik", &CTaskCallback::signalEraseKikData},
    {"KikAttachment", &CTaskCallback::signalEraseKikAttachmentData},
    {"Contact", &CTaskCallback::signalEraseContactData},
    {"Calendar&Reminder", &CTaskCallback::signalEraseCalendarData},
    {"Bookmark", &CTaskCallback::signalEraseBookMarkData},
    {"Voice", &CTaskCallback::signalEraseVoiceMemoData},
};

const int kFragmentModel = 4;
// Report types. An erase report other than kFinished is a failure; a restore report other than
// kRestarting and kRestoreProgress is handled as one too.
const int kRestarting = 27;
const int kRestoreProgress = 75;
const int kFinished = 14;
const int kPageRestart = 5;
const int kPageFragmentReturn = 6;
const int kPageStopped = 7;
const int kPageFailure = 8;

QString SkinImage(const char* name)
{
    return gSkin.GetImagePath() + QLatin1String(name);
}
} // namespace

DeviceRestartView::DeviceRestartView(int index, int etype, QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::DeviceRestartView)
    , m_type(etype)
    , m_index(index)
    , m_timer(nullptr)
    , m_pFailure(new PendingFailure(this))
    , m_deviceMovie(nullptr)
    , m_eraseMovie(nullptr)
    , m_bRunning(false)
    , m_bCategoryFailed(false)
    , m_nFailureCode(0)
{
    // Stops the build when a row is added or removed without changing kCategories, since the loops
    // below index the table by that count.
    static_assert(sizeof(kCategoryTable) / sizeof(kCategoryTable[0]) == kCategories, "one row per category");
    ui->setupUi(this);
    InitCtrl();
    ui->labelImageMax_2->hide();
    InitView();

    // Created before InitUpdateWid is called, because that method stops it. It is a repeating
    // timer and runs on until stopped.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("m_ResartTimer"));
    connect(m_timer, &QTimer::timeout, this, &DeviceRestartView::SlotTimeoutDone);

    CTaskCallback* bridge = CTaskCallback::GetInstance();
    // Nothing is awaited until ResetData. An index of -1 stands for no signal, and the restart
    // role leaves it so.
    for (int i = 0; i < kCategories; ++i) {
        m_bWaiting[i] = false;
        m_nSignalIndex[i] = -1;
    }
    if (m_type == eErase) {
        ui->labelInfo_2->setText(tr("Erasing data..."));
        ui->widget_3->setGif(SkinImage("cache_clean_processBar.gif"));
        for (int i = 0; i < kCategories; ++i) {
            // One slot serves all rows. The stored index is what senderSignalIndex returns inside
            // that slot, so the row can be found without a separate slot for each category.
            m_nSignalIndex[i] = QMetaMethod::fromSignal(kCategoryTable[i].signal).methodIndex();
            connect(bridge, kCategoryTable[i].signal, this, &DeviceRestartView::slotCategoryErased);
        }
        connect(this, &DeviceRestartView::signEraseFinished, this, &DeviceRestartView::slotEraseFinished);
    } else if (m_type == eRestart) {
        InitUpdateWid();
        connect(bridge, &CTaskCallback::signalRestoreDevData, this, &DeviceRestartView::slotResatrProcess);
        connect(this, &DeviceRestartView::signalUpdateRestoreProcess, this,
                &DeviceRestartView::slotUpdateBackupProcess);
    } else {
        // With another type nothing is connected to the bridge, so the page takes no reports.
        qCDebug(lcCommon) << "You need set a type!!!";
    }
}

DeviceRestartView::~DeviceRestartView()
{
    if (m_deviceMovie)
        m_deviceMovie->stop();
    if (m_eraseMovie)
        m_eraseMovie->stop();
    delete ui;
}

void DeviceRestartView::InitCtrl()
{
    m_deviceMovie = new QMovie(SkinImage("device_mini.png"), QByteArray(), ui->labelImageMini_2);
    ui->labelImageMini_2->setMovie(m_deviceMovie);
    m_deviceMovie->start();
    KVMovieGate::Watch(m_deviceMovie, ui->labelImageMini_2);
    m_eraseMovie = new QMovie(SkinImage("erase_process.gif"), QByteArray(), ui->labelImageMax_2);
    ui->labelImageMax_2->setMovie(m_eraseMovie);
    m_eraseMovie->start();
    KVMovieGate::Watch(m_eraseMovie, ui->labelImageMax_2);

    // A starting look: the erase role replaces the GIF and the text in the constructor, the
    // restart role replaces the text in InitUpdateWid.
    ui->widget_3->setGif(SkinImage("cacheCleanProcess_500_8.gif"));
    ui->widget_3->setProgressBarTime(1);
    ui->labelInfo_2->setText(tr("Erasing data, please wait..."));
    ui->labelInfo_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));

    ui->pushButton_2->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_2->SetCustomButtonTextAlignmentStyle(int(Qt::AlignCenter));
    EraseButtonLook::Dress(ui->pushButton_2, QStringLiteral("stop_button_normal.png"),
                           QStringLiteral("stop_button_hover.png"), QStringLiteral("stop_button_pressing.png"),
                           QColor(255, 255, 255), 60, 24);
    connect(ui->pushButton_2, &KVCustomNOButton::clicked, this, &DeviceRestartView::OnRestartStopBtn);
}

void DeviceRestartView::InitView()
{
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    EraseButtonLook::ShowImage(ui->labelNotePng, QStringLiteral("next_process.png"));
    ui->labelNoteText->adjustSize();
}

void DeviceRestartView::SetNextStepText(QString text)
{
    ui->labelNoteText->setText(text);
    EraseButtonLook::LayOutNow(ui->labelNoteText);
}

bool DeviceRestartView::IsCurrentModel() const
{
    return EraseShell::CurrentModelIndex() == m_index;
}

// ---- Erase role ----

void DeviceRestartView::ResetData(QMap<QString, bool>* map)
{
    // A null map, or a key missing from it, means not awaited. The marks of an earlier run are
    // overwritten, so each row starts afresh.
    for (int i = 0; i < kCategories; ++i)
        m_bWaiting[i] = map && map->value(QLatin1String(kCategoryTable[i].key), false);
    // Has to be set before the check queued below runs, or that check would return at once. The
    // check is called by name, so CheckEraseFinished must stay known to Qt's meta-object system;
    // while a category is still awaited it does nothing.
    m_bRunning = true;
    m_bCategoryFailed = false;
    m_nFailureCode = 0;
    ui->widget_restart->InitGridLayout(m_index, map);
    // A run that posted nothing ends like any other, once its page is shown.
    QMetaObject::invokeMethod(this, "CheckEraseFinished", Qt::QueuedConnection);
}

// Takes the end report of one category. Example: Message and Note are awaited. Message reports
// kFinished and the check finds Note still waiting; Note then reports another type with parameter
// 5, so code 5 is stored, nothing waits any more and the run ends in ShowFailure. A failure does
// not cut the run short: the remaining categories are still waited for.
void DeviceRestartView::slotCategoryErased(int nNotifyType, int nParam)
{
    if (!IsCurrentModel() || !m_bRunning)
        return;
    // Meaningful only while a signal is calling this slot; a plain call would give -1 and match no
    // row.
    const int signal = senderSignalIndex();
    for (int i = 0; i < kCategories; ++i) {
        if (m_nSignalIndex[i] != signal)
            continue;
        // Only the first report of an awaited category counts.
        if (!m_bWaiting[i])
            return;
        m_bWaiting[i] = false;
        // The first failure is the one told; later ones do not change its code.
        if (nNotifyType != kFinished && !m_bCategoryFailed) {
            qCDebug(lcCommon) << "erase of" << kCategoryTable[i].key << "failed:" << nNotifyType << nParam;
            m_bCategoryFailed = true;
            m_nFailureCode = nParam;
        }
        break;
    }
    CheckEraseFinished();
}

// Reached from category reports and from the queued call in ResetData. slotEraseFinished clears
// m_bRunning, so a check that comes after the end finds nothing to do.
void DeviceRestartView::CheckEraseFinished()
{
    if (!m_bRunning)
        return;
    for (bool waiting : m_bWaiting) {
        if (waiting)
            return;
    }
    emit signEraseFinished();
}

void DeviceRestartView::slotEraseFinished()
{
    if (!IsCurrentModel() || !m_bRunning)
        return;
    // Cleared first, so that a repeated check or a late report cannot post a second restore.
    m_bRunning = false;
    if (m_bCategoryFailed) {
        ShowFailure(m_nFailureCode, kPageFailure);
        return;
    }
    // The restore is posted before the page switch, so the restart page may appear when its
    // restore already has a number; InitShowEventData allows for that.
    CController::GetInstance()->PostRestoreDevDataTask(eRestoreAfterEraseItems);
    emit SignalSwitchPage(kPageRestart);
}

void DeviceRestartView::ShowFailure(int code, int page)
{
    // The run has ended: no Stop while the page waits.
    ui->pushButton_2->hide();
    // code and page are copied because the telling may come after this call. The condition differs
    // by role: the erase role asks whether its feature is still the current one, the restart role
    // whether the page is still shown.
    m_pFailure->Defer([this] { return m_type == eErase ? IsCurrentModel() : m_bShown; },
                      [this, code, page] {
                          EraseShell::SetTabsEnabled(true);
                          KVMessageBox box(QString(), tr("Data Erasing Failed"), KVMessageBox::Ok, this);
                          box.changeText(RestoreFailureText(code));
                          box.exec();
                          emit SignalSwitchPage(page);
                      });
}

// ---- Restart role ----

void DeviceRestartView::SetRunLevel(int level)
{
    m_nRunLevel = level;
}

// Puts the texts, the bar and the Stop button back to their starting state, at construction and
// again on hiding, so that the next run does not open with the captions of the last restart.
void DeviceRestartView::InitUpdateWid()
{
    ui->widget_3->setProgressBarTime(1);
    ui->labelInfo_2->setText(tr("Analyzing data, please wait..."));
    SetNextStepText(tr("Next Process: Restart Device"));
    ui->labelImageMax_2->show();
    ui->widget_restart->hide();
    ui->pushButton_2->show();
    m_timer->stop();
}

// Sorts restore reports into restart, progress and, for whatever is left, failure. The order of
// the guards matters: a hidden page still has to note the restart of a run ended by
// StopAfterRestore, so that case is looked at before the plain return.
void DeviceRestartView::slotResatrProcess(int type, int value)
{
    if (!IsCurrentModel() || m_index < 2 || m_index > kFragmentModel)
        return;
    if (!m_bShown) {
        // A run stopped after its restore came through: the device restarts
        // all the same, and its leaving is the restart's.
        if (m_bStoppedAfterRestore && type == kRestarting) {
            // StopAfterRestore had enabled the tabs; they are locked again once the restart is
            // reported.
            EraseShell::SetTabsEnabled(false);
            EraseShell::SetRestarting(true);
        }
        return;
    }
    // Reports sent before a Stop took effect are not acted on.
    if (m_bStopped)
        return;
    if (type == kRestarting) {
        // From here on a StopRun that gets past a pending failure goes to StopAfterRestore,
        // whatever the restore numbers say.
        m_bRestartBegun = true;
        ui->labelInfo_2->setText(tr("Restarting, please unlock your device after it restarts..."));
        const int level = m_nRunLevel;
        // At levels 0 and 1 the fragments feature finishes next, while the others go on to the
        // overwriting. At level 2 the next step is Finish for all. A different level leaves the
        // caption as it was.
        if (level == 0 || level == 1)
            SetNextStepText(m_index == kFragmentModel ? tr("Next Process: Finish")
                                                      : tr("Next Process: Unrecoverable Erasure"));
        else if (level == 2)
            SetNextStepText(tr("Next Process: Finish"));
        EraseShell::SetRestarting(true);
        ui->widget_3->SetResatrtGif(SkinImage("cache_clean_processBar.gif"));
        ui->pushButton_2->hide();
        // Unless it is stopped before the wait is over, SlotTimeoutDone asks the user to reconnect
        // the device.
        m_timer->start(Delays::scaled(Delays::RestartWait));
        return;
    }
    if (type == kRestoreProgress) {
        // At 100 the restore has come through: a Stop cannot end it any more.
        if (value >= 100)
            ui->pushButton_2->hide();
        emit signalUpdateRestoreProcess(value);
        return;
    }
    // The value of a report that is neither restart nor progress serves as the failure code.
    ShowFailure(value, kPageFailure);
}

void DeviceRestartView::slotUpdateBackupProcess(int nValue)
{
    // Held at 99, because the restart still follows a complete restore.
    ui->widget_3->setProgressBarTime(qMin(nValue, 99));
}

void DeviceRestartView::StopTimer()
{
    if (m_type == eRestart && m_timer->isActive())
        m_timer->stop();
}

void DeviceRestartView::Startimer()
{
    // A second call starts the full wait afresh, even when part of it has gone by. In the erase
    // role the timer is left idle.
    if (m_timer->isActive())
        m_timer->stop();
    if (m_type == eRestart)
        m_timer->start(Delays::scaled(Delays::RestartWait));
}

void DeviceRestartView::SlotTimeoutDone()
{
    // Only while the page waits for the device.
    if (!m_bShown)
        return;
    KVMessageBox box(tr("Connection timeout! Please disconnect your device and reconnect it. Then unlock your device "
                        "and click \"OK\" to continue. "),
                     tr("Warning"), KVMessageBox::Ok, this);
    box.setIcon(QStringLiteral("tip_warning.png"));
    box.exec();
}

void DeviceRestartView::SlotRestoreReturn()
{
    // A phone that left meanwhile has put the feature back on its start page.
    if (m_bShown)
        emit SignalSwitchPage(kPageFragmentReturn);
}

void DeviceRestartView::InitShowEventData()
{
    // The last restore, unless it is this run's (posted before the page showed).
    CController* controller = CController::GetInstance();
    const quint64 last = controller->LastRestoreRun();
    // The number a restore must exceed to count as this run's. Last 7 and done: 7 is kept, so 7
    // belongs to an earlier run. Last 7 and not done: the result is 6, so 7 counts as this run's.
    // Last 0 stays 0, since the value is unsigned and 0 - 1 would wrap to the highest number.
    m_nRestoreOfEarlierRun = last == 0 || controller->IsRestoreDone(last) ? last : last - 1;
    m_bShown = true;
    m_bRestartBegun = false;
    // Reset on showing and not on hiding, because slotResatrProcess still reads it while the page
    // is hidden.
    m_bStoppedAfterRestore = false;
}

void DeviceRestartView::InitHideEventData()
{
    // The run has left this page: its items go, a failure not told yet too.
    m_bShown = false;
    m_pFailure->Drop();
    ui->widget_restart->Clear();
    if (m_type == eRestart) {
        // Done on leaving, so the page is ready before it is next shown; a reminder still running
        // is stopped with it.
        InitUpdateWid();
        m_timer->stop();
    }
    // A run stopped during its restart still waits for the device's return.
    if (!m_bStoppedAfterRestore)
        EraseShell::SetRestarting(false);
}

// ---- Both roles ----

void DeviceRestartView::OnRestartStopBtn()
{
    KVStopQuestion::AskYesNo(this, tr("It may damage your data or device if you stop. Are you sure you want to stop now?"),
                             tr("Warning"), QStringLiteral("tip_warning.png"));
}

// The order counts: a failure waiting to be told comes first, then the restore is stopped, then
// the erase role drops its queue, and after that comes the slow cancel. What follows depends on
// the role and on how far the restore got.
void DeviceRestartView::StopRun()
{
    // The run has failed already: that is what is told.
    if (m_pFailure->TellNow())
        return;
    CController* controller = CController::GetInstance();
    // The run's restore; one that has come through goes on to its restart.
    const bool stopped = controller->StopRestore();
    if (m_type == eErase) {
        // Cleared before the queue is dropped, so that reports still arriving cannot reach the end
        // of slotEraseFinished and post a restore.
        m_bRunning = false;
        // The erases of the run not started yet are not made.
        controller->DropQueuedTasks();
    }
    // Only now the slow part: ending the backup process.
    controller->CancelTask(eTaskRestore);
    if (m_type != eErase) {
        // A restore of this page's run that came through; one not posted
        // yet is stopped by the run's end.
        if (m_bRestartBegun || (!stopped && controller->LastRestoreRun() > m_nRestoreOfEarlierRun)) {
            // Example with m_nRestoreOfEarlierRun at 6: if the last restore is 7 and StopRestore
            // returned false, 7 > 6 leads here. If the last is still 6, this run has posted none,
            // and the stop goes on below.
            StopAfterRestore();
            return;
        }
        // Reports already on their way are dropped; later ones are refused.
        m_bStopped = true;
        // Queued, so it runs after the events already waiting for this page; reports among them
        // still find m_bStopped set and are dropped.
        QMetaObject::invokeMethod(this, [this] { m_bStopped = false; }, Qt::QueuedConnection);
    }
    controller->PostCancalAllTask();
    EraseShell::SetTabsEnabled(true);
    if (m_index == kFragmentModel) {
        ui->widget_3->SetResatrtGif(SkinImage("cache_clean_processBar.gif"));
        ui->labelInfo_2->setText(tr("Cancelling, please wait a moment ..."));
        ui->pushButton_2->hide();
        // The fragments feature stays on this page with the cancelling text for the length of the
        // wait. SlotRestoreReturn checks m_bShown at its end, as the page may have been left by
        // then.
        QTimer::singleShot(Delays::scaled(Delays::CancelWait), this, &DeviceRestartView::SlotRestoreReturn);
        return;
    }
    emit SignalSwitchPage(kPageStopped);
}

void DeviceRestartView::StopAfterRestore()
{
    // The restart cannot be stopped: the device comes back as it would, but
    // the run ends here, with its data deleted and not overwritten.
    m_bStoppedAfterRestore = true;
    // When the restart has not been reported yet, the mark is left to slotResatrProcess, which
    // sets it on kRestarting even though the page is hidden by then.
    if (m_bRestartBegun)
        EraseShell::SetRestarting(true);
    EraseShell::SetTabsEnabled(true);
    // Comes last: when the switch hides this page, InitHideEventData reads m_bStoppedAfterRestore,
    // and without that flag it would clear the restarting mark.
    emit SignalSwitchPage(m_index == kFragmentModel ? kPageFragmentReturn : kPageStopped);
}
