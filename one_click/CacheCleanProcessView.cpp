/*
 * Shows that temporary files are being cleared, with an estimate of the minutes left derived from
 * the device's free space. ResetTimer sets the estimate and starts the countdown, SlotTimerOut
 * lowers it and renews it when it runs low, and StopTimer halts it. Stopping takes a question
 * first; StopRun then cancels the tasks and asks for the stopped page.
 */
#include "CacheCleanProcessView.h"
#include "LogCategories.h"

#include "CController.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "Delays.h"
#include "KVMessageBox.h"
#include "KVMovieGate.h"
#include "KVStopQuestion.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyLook.h"
#include "ui_CacheCleanProcessView.h"

#include <QDebug>

namespace {
const qint64 kGiB = 1073741824LL;

// Whole GiB, rounded down: 12.7 GiB counts as 12. A negative size counts as 0.
qint64 freeGiB()
{
    return qMax<qint64>(0, CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace) / kGiB;
}
} // namespace

CacheCleanProcessView::CacheCleanProcessView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::CacheCleanProcessView)
    , m_nCleanTime(0)
{
    ui->setupUi(this);
    OneKeyLook::SetStopButtonLook(ui->btnStop);
    for (QWidget* widget : {static_cast<QWidget*>(ui->widget), static_cast<QWidget*>(ui->labelInfo),
                            static_cast<QWidget*>(ui->lbTime), static_cast<QWidget*>(ui->lbClear),
                            static_cast<QWidget*>(ui->widget_2), static_cast<QWidget*>(ui->lbProcess)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget* widget : {static_cast<QWidget*>(ui->btnStop), static_cast<QWidget*>(ui->lbTime),
                            static_cast<QWidget*>(ui->labelInfo)})
        widget->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->lbTime->setStyleSheet(QStringLiteral("padding-bottom: 10px; color: #2990ff"));
    OneKeyLook::ShowImage(ui->lbIcon, QStringLiteral("/device_mini.png"));
    const QString images = gSkin.GetImagePath();
    m_obClearMovie.setFileName(images + QStringLiteral("/cache_clean_process.gif"));
    ui->lbClear->setMovie(&m_obClearMovie);
    m_obClearMovie.start();
    KVMovieGate::Watch(&m_obClearMovie, ui->lbClear);
    m_obProcessMovie.setFileName(images + QStringLiteral("/cache_clean_processBar.gif"));
    ui->lbProcess->setMovie(&m_obProcessMovie);
    m_obProcessMovie.start();
    KVMovieGate::Watch(&m_obProcessMovie, ui->lbProcess);
    ui->btnStop->setText(tr("Stop"));
    ui->labelInfo->setText(tr("Clearing temporary files. Please do not use the device to avoid any problems."));
    // One minute per free GiB plus five, so 12 GiB gives 17 and a full device 5. The timer is not
    // started here, only in ResetTimer.
    m_nCleanTime = quint64(freeGiB() + 5);
    ShowTime();
    connect(ui->btnStop, &QAbstractButton::clicked, this, &CacheCleanProcessView::ClickedCancel);
    m_obTimer.setInterval(Delays::scaled(Delays::Countdown));
    connect(&m_obTimer, &QTimer::timeout, this, &CacheCleanProcessView::SlotTimerOut);
}

CacheCleanProcessView::~CacheCleanProcessView()
{
    // The labels merely point at the movies. These are members and are destroyed before the base
    // class deletes the child widgets, so they are detached first.
    ui->lbClear->setMovie(nullptr);
    ui->lbProcess->setMovie(nullptr);
    delete ui;
}

void CacheCleanProcessView::ResetTimer()
{
    m_nCleanTime = quint64(freeGiB() + 5);
    qCDebug(lcOneClick) << "mCurDeviceInfo.llFreeSpace / 1024 / 1024 / 1024" << freeGiB();
    qCDebug(lcOneClick) << "ResetTimer------------m_nCleanTime" << m_nCleanTime;
    ShowTime();
    m_obTimer.start(Delays::scaled(Delays::Countdown));
}

void CacheCleanProcessView::StopTimer()
{
    m_obTimer.stop();
}

quint64 CacheCleanProcessView::CleanTime() const
{
    return m_nCleanTime;
}

void CacheCleanProcessView::SlotTimerOut()
{
    if (m_nCleanTime > 0)
        --m_nCleanTime;
    // At five or less the estimate is renewed from free space, but it can only go up. With 12 GiB
    // free, 5 jumps to 13; with none free the new value is 1, so the count runs on from 5 to 1 and
    // then holds at 1, never showing 0.
    if (m_nCleanTime <= 5) {
        CController::GetInstance()->GetIOSDeviceDetailInfo();
        const quint64 again = quint64(quint32(freeGiB())) + 1;
        if (again > m_nCleanTime || m_nCleanTime == 0)
            m_nCleanTime = again;
    }
    ShowTime();
}

void CacheCleanProcessView::ShowTime()
{
    ui->lbTime->setText(tr("About %1 Minute(s)").arg(m_nCleanTime));
}

void CacheCleanProcessView::ClickedCancel()
{
    KVStopQuestion::AskYesNo(this, tr("If you stop clearing, some data won't be deleted. Are you sure you want to stop?"),
                             QString(), QStringLiteral("/tip_warning.png"));
}

void CacheCleanProcessView::StopRun()
{
    // The tasks are cancelled before the signal leads to another page.
    CController::GetInstance()->PostCancalAllTask();
    emit onClickedCancel(ePageTempStopped);
}
