/*
 * Shows the progress of the backup, erase and restart phases and handles Stop. slotStop asks the
 * user, StopRun starts the cancel, and SlotEraseStopTask ends it after a delay by resetting the
 * page and signalling the owner. m_eStopState ties these steps together: slotStop checks after its
 * question whether StopRun has moved it to eStopCancelling. m_nPageType tells the progress page
 * (0) from the restart page (1), so the owner has to set it before Stop or the hide handling is
 * used on a restart page.
 */
#include "EraseAllDataProcessView.h"
#include "LogCategories.h"

#include "CController.h"
#include "CSkin.h"
#include "Delays.h"
#include "EraseButtonLook.h"
#include "EraseShell.h"
#include "KVMessageBox.h"
#include "KVStopQuestion.h"
#include "KVMovieGate.h"
#include "ui_EraseAllDataProcessView.h"

#include <QDebug>
#include <QMovie>
#include <QTimer>

EraseAllDataProcessView::EraseAllDataProcessView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::EraseAllDataProcessView)
    , m_nPageType(0)
    , m_eStopState(eStopNone)
    , m_pMiniMovie(nullptr)
    , m_pLargeMovie(nullptr)
{
    ui->setupUi(this);
    ui->labelInfo_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_stop->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));
    EraseButtonLook::ShowImage(ui->labelNotePng, QStringLiteral("/next_process.png"));
    connect(ui->pushButton_stop, &KVCustomNOButton::clicked, this, &EraseAllDataProcessView::slotStop);
    m_ResartTimer = new QTimer(this);
    connect(m_ResartTimer, &QTimer::timeout, this, &EraseAllDataProcessView::SlotRestartTimeOut);
}

EraseAllDataProcessView::~EraseAllDataProcessView()
{
    delete ui;
}

void EraseAllDataProcessView::PlayMini()
{
    // The small animation is the same in every phase, so it is created once and kept; the label is
    // its parent and frees it.
    if (!m_pMiniMovie) {
        m_pMiniMovie = new QMovie(gSkin.GetImagePath() + QStringLiteral("/device_mini.png"), QByteArray(), ui->labelImageMini_2);
        ui->labelImageMini_2->setMovie(m_pMiniMovie);
        KVMovieGate::Watch(m_pMiniMovie, ui->labelImageMini_2);
        m_pMiniMovie->start();
    }
}

void EraseAllDataProcessView::PlayLarge(const QString& name, int width, int height)
{
    ui->label_image->setFixedSize(width, height);
    ui->label_image->setAttribute(Qt::WA_TranslucentBackground);
    // The large animation differs by phase, so each call replaces it. On the first call the
    // pointer is null and the delete does nothing.
    delete m_pLargeMovie;
    m_pLargeMovie = new QMovie(gSkin.GetImagePath() + name, QByteArray(), ui->label_image);
    ui->label_image->setMovie(m_pLargeMovie);
    KVMovieGate::Watch(m_pLargeMovie, ui->label_image);
    m_pLargeMovie->start();
}

void EraseAllDataProcessView::DressStop()
{
    EraseButtonLook::DressCommon(ui->pushButton_stop, 59, 23);
}

void EraseAllDataProcessView::initEraseProcessView()
{
    ui->widget_3->setProgressBarTime(1);
    PlayMini();
    ui->labelInfo_2->setText(tr("Scanning, please wait..."));
    PlayLarge(QStringLiteral("/erase_analyzing.gif"), 652, 335);
    DressStop();
}

void EraseAllDataProcessView::initRestartView()
{
    PlayMini();
    ui->labelInfo_2->setText(tr("Restarting, please unlock your device after it restarts..."));
    ui->widget_3->setGif(gSkin.GetImagePath() + QStringLiteral("/cache_clean_processBar.gif"));
    ui->widget_3->setTotalTime(10);
    PlayLarge(QStringLiteral("/erase_process.gif"), 174, 349);
    DressStop();
    // A restart cannot be stopped. The hidden button also makes StopRun return early, whatever the
    // page type is.
    ui->pushButton_stop->hide();
}

void EraseAllDataProcessView::SetNextStepText(QString text)
{
    ui->labelNoteText->setText(text);
    EraseButtonLook::LayOutNow(ui->labelNoteText);
}

void EraseAllDataProcessView::SetLabelInfo(QString text)
{
    ui->labelInfo_2->setText(text);
}

void EraseAllDataProcessView::SetShowStopBtn()
{
    ui->pushButton_stop->show();
}

void EraseAllDataProcessView::SetHideStopBtn()
{
    ui->pushButton_stop->hide();
}

void EraseAllDataProcessView::SetPageType(int type)
{
    m_nPageType = type;
}

EraseAllDataProcessView::StopState EraseAllDataProcessView::GetStopState() const
{
    return m_eStopState;
}

void EraseAllDataProcessView::slotScanDataProcess(int percent)
{
    ui->widget_3->setProgressBarTime(percent);
    // 100 ends one phase and the same bar serves the next: 99 only moves the bar, while 100
    // switches the texts to erasing and sets the bar back to 1.
    if (percent == 100) {
        ui->labelInfo_2->setText(tr("Erasing, please wait..."));
        SetNextStepText(tr("Next Process: Restart Device"));
        ui->widget_3->setProgressBarTime(1);
    }
}

void EraseAllDataProcessView::slotStop()
{
    // A further press while the question is open or a cancel is under way is ignored.
    if (m_eStopState != eStopNone)
        return;
    m_eStopState = eStopAsking;
    KVMessageBox box(tr("It may damage your data or device, if you stop. Are you sure you want to stop now?"),
                     tr("Warning"), KVMessageBox::Ok | KVMessageBox::Cancel, this);
    box.setIcon(QStringLiteral("/tip_warning.png"));
    box.setButtonText(tr("Yes"), tr("No"), tr("OK"), tr("Cancel"));
    // Both conditions must hold: the question ended in a stop, and StopRun accepted it while the
    // question was open. If the button was hidden in the meantime, StopRun returns without
    // changing the state, so the page goes back to eStopNone and reports the stop as declined.
    if (KVStopQuestion::Ask(this, box, KVMessageBox::Ok) == KVStopQuestion::eStopped && m_eStopState == eStopCancelling)
        return;
    m_eStopState = eStopNone;
    emit SignalStopDeclined();
}

void EraseAllDataProcessView::StopRun()
{
    // The hidden button doubles as the mark that stopping is no longer possible. isHidden tells an
    // explicit hide, so a page that is merely covered by a hidden parent can still be stopped.
    if (m_nPageType != 0 || ui->pushButton_stop->isHidden())
        return;
    m_eStopState = eStopCancelling;
    ui->labelInfo_2->setText(tr("Scanning, please wait..."));
    BackupStopTime();
}

void EraseAllDataProcessView::BackupStopTime()
{
    ui->widget_3->SetResatrtGif(gSkin.GetImagePath() + QStringLiteral("cache_clean_processBar.gif"));
    ui->labelInfo_2->setText(tr("Cancelling, please wait a moment ..."));
    ui->pushButton_stop->hide();
    // The cancel is requested now and once more when the delay ends. The page then leaves on the
    // timer alone, without a reply from the controller.
    CController::GetInstance()->CancelTask(eTaskBackup);
    QTimer::singleShot(Delays::scaled(Delays::StopWait), this, &EraseAllDataProcessView::SlotEraseStopTask);
}

void EraseAllDataProcessView::SlotEraseStopTask()
{
    CController::GetInstance()->CancelTask(eTaskBackup);
    SlotEraseReturnHome();
}

// Puts the page back to its scanning look for the next run. The stop state is cleared before the
// signal, so a directly connected receiver that calls GetStopState gets eStopNone.
void EraseAllDataProcessView::SlotEraseReturnHome()
{
    ui->widget_3->setProgressBarTime(1);
    ui->labelInfo_2->setText(tr("Scanning, please wait..."));
    ui->pushButton_stop->show();
    m_eStopState = eStopNone;
    emit SignalBackupStop(3);
}

void EraseAllDataProcessView::SetRestartTimerStart()
{
    // A call during a running wait starts the full wait again.
    if (m_ResartTimer->isActive())
        m_ResartTimer->stop();
    qCDebug(lcEraseAll) << __FILE__ << __LINE__ << "SetRestartTimerStart" << "m_ResartTimer->start(5*60*1000)";
    m_ResartTimer->start(Delays::scaled(Delays::RestartWait));
}

void EraseAllDataProcessView::StopRestartTimer()
{
    qCDebug(lcEraseAll) << "StopRestartTimer" << "m_ResartTimer->stop()";
    if (m_ResartTimer->isActive())
        m_ResartTimer->stop();
}

void EraseAllDataProcessView::SlotRestartTimeOut()
{
    // A QTimer repeats by default, so it is stopped here to fire once per start. This has to
    // precede the message box, whose event loop could otherwise deliver another timeout and open a
    // second box.
    if (m_ResartTimer->isActive()) {
        qCDebug(lcEraseAll) << "SlotRestartTimeOut" << "m_ResartTimer->stop()";
        m_ResartTimer->stop();
    }
    // Off screen the wait still ends, but no message appears over another page.
    if (!isVisible())
        return;
    KVMessageBox box(tr("Connection timeout! Please disconnect your device and reconnect it. Then unlock your device and click \"OK\" to continue."),
                     tr("Warning"), KVMessageBox::Ok, this);
    box.setIcon(QStringLiteral("/tip_warning.png"));
    box.exec();
}

void EraseAllDataProcessView::InitHideEventData()
{
    // The timer and the restarting flag belong to the restart wait, so hiding the progress page
    // leaves both as they are.
    if (m_nPageType == 1) {
        StopRestartTimer();
        EraseShell::SetRestarting(false);
    }
}

void EraseAllDataProcessView::hideEvent(QHideEvent*)
{
}
