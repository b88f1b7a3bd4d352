/*
 * Shows an animated waiting page with a progress bar while a backup task runs, and lets the user
 * stop it. Progress arrives through slotUpdateBackupProcess. A confirmed stop cancels the backup
 * task, then a delayed single-shot timer leads to SlotReturnHome, which enables the tabs again and
 * asks for page 0. The flag m_bReturnPending links the two steps: the stop sets it, and showing
 * the page again clears it, so a late timer does nothing.
 */
#include "ScanAnalyzeView.h"

#include "ui_ScanAnalyzeView.h"

#include "CController.h"
#include "CSkin.h"
#include "Delays.h"
#include "EraseShell.h"
#include "KVMessageBox.h"
#include "KVMovieGate.h"

#include <QMovie>
#include <QPixmap>
#include <QTimer>

ScanAnalyzeView::ScanAnalyzeView(ModelIndex index, QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::ScanAnalyzeView)
    , m_nModelIndex(index)
{
    ui->setupUi(this);
    const QString images = gSkin.GetImagePath();
    m_pAnalyzeMovie = new QMovie(images + QStringLiteral("erase_analyzing.gif"), QByteArray(), ui->labelImageMax_2);
    ui->labelImageMax_2->setScaledContents(true);
    ui->labelImageMax_2->setMovie(m_pAnalyzeMovie);
    m_pAnalyzeMovie->start();
    KVMovieGate::Watch(m_pAnalyzeMovie, ui->labelImageMax_2);
    m_pDeviceMovie = new QMovie(images + QStringLiteral("device_mini.png"), QByteArray(), ui->labelImageMini_2);
    ui->labelImageMini_2->setMovie(m_pDeviceMovie);
    m_pDeviceMovie->start();
    KVMovieGate::Watch(m_pDeviceMovie, ui->labelImageMini_2);

    const QColor white(255, 255, 255, 255);
    ui->pushButton_2->SetCustomButtonBkFileName(QStringLiteral("stop_button_normal.png"), QStringLiteral("stop_button_hover.png"),
                                                QStringLiteral("stop_button_pressing.png"), QString(), QString());
    ui->pushButton_2->SetCustomButtonTextColor(white, white, white, white, white);
    // QRect includes both corner points, so (0, 0) to (59, 20) gives a text area 60 wide and 21
    // high.
    ui->pushButton_2->SetCustomButtonTextPos(QRect(QPoint(0, 0), QPoint(59, 20)));
    ui->widget_3->setProgressBarTime(1);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &ScanAnalyzeView::OnClickedAnalyzeStopBtn);

    ui->labelInfo_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->pushButton_2->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->labelNoteText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->labelNotePng->setPixmap(QPixmap(images + QStringLiteral("/next_process.png")));
    ui->labelNoteText->adjustSize();
    if (index == eEraseFragmentDataModel) {
        ui->labelNotePng->hide();
        ui->labelFootLine->hide();
    }
}

ScanAnalyzeView::~ScanAnalyzeView()
{
    // The loop goes over the addresses of the members, so the null assignment reaches the members
    // themselves. Each movie is also a child of its label; deleting it here takes it off the
    // label's child list, so it is not deleted a second time with the label.
    for (QMovie** movie : {&m_pAnalyzeMovie, &m_pDeviceMovie}) {
        if (*movie) {
            (*movie)->stop();
            delete *movie;
            *movie = nullptr;
        }
    }
    delete ui;
}

void ScanAnalyzeView::StartGfi()
{
    m_pAnalyzeMovie->start();
    m_pDeviceMovie->start();
    ui->widget_3->initData();
    ui->widget_3->setGif(gSkin.GetImagePath() + QStringLiteral("/cacheCleanProcess_500_8.gif"));
    ui->widget_3->setProgressBarTime(1);
}

void ScanAnalyzeView::SetNextStepText(QString text)
{
    ui->labelNoteText->setText(text);
}

void ScanAnalyzeView::OnClickedAnalyzeStopBtn()
{
    if (!KVMessageBox::askYesNo(tr("If you stop analyzing, no data can be scanned. Are you sure you want to stop?"),
                                QString(), this))
        return;
    // The page stays visible until the timer fires, so it switches to a cancelling state, and
    // hiding the button prevents a second stop.
    ui->widget_3->SetResatrtGif(gSkin.GetImagePath() + QStringLiteral("cache_clean_processBar.gif"));
    ui->labelInfo_2->setText(tr("Cancelling, please wait a moment ..."));
    ui->pushButton_2->hide();
    CController::GetInstance()->CancelTask(eTaskBackup);
    m_bReturnPending = true;
    QTimer::singleShot(Delays::scaled(Delays::ShortStop), this, &ScanAnalyzeView::SlotReturnHome);
}

void ScanAnalyzeView::SlotReturnHome()
{
    // The scan the user started again after the stop is not the one stopped.
    if (!m_bReturnPending)
        return;
    m_bReturnPending = false;
    EraseShell::SetTabsEnabled(true);
    ui->widget_3->setProgressBarTime(1);
    emit SignalSwitchPage(0);
}

void ScanAnalyzeView::slotUpdateBackupProcess(int percent)
{
    // Caps the bar at 99, so a finished backup does not look like the end of the analysis: 42
    // stays 42, 100 becomes 99.
    ui->widget_3->setProgressBarTime(percent <= 99 ? percent : 99);
}

void ScanAnalyzeView::InitShowEventData()
{
    m_bReturnPending = false;
    ui->widget_3->setProgressBarTime(0);
}

void ScanAnalyzeView::InitHideEventData()
{
    ui->widget_3->setProgressBarTime(1);
    // Undoes the text and hidden button left by a stop, so the next scan starts with the loading
    // message and a usable Stop button.
    ui->labelInfo_2->setText(tr("Loading data, please wait..."));
    ui->pushButton_2->show();
}

void ScanAnalyzeView::showEvent(QShowEvent* event)
{
    CCustomWidget::showEvent(event);
}

void ScanAnalyzeView::hideEvent(QHideEvent*)
{
}
