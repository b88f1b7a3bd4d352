/*
 * Switches one set of labels, a movie and a bar between a time estimate and a percentage.
 * StartTimeFace() shows the GIF and starts the countdown timer, which ticks into
 * SlotTimeoutdone(); setProgressBarTime() stops that timer and shows the bar. m_nCountdown holds
 * the minutes left: StartTimeFace() and ResetTimer() set it and the ticks lower it, while
 * ShowMinutes() writes only the caption.
 */
#include "KVProgressBarGif.h"
#include "ui_KVProgressBarGif.h"

#include "CGlobalData.h"
#include "CSkin.h"
#include "Delays.h"
#include "KVMovieGate.h"
#include "KVPixmapCache.h"

#include <QMovie>
#include <QTimer>

namespace {
const qint64 kBytesPerGiB = 1073741824;
const int kTaskExecuteMinutes = 5;
const int kInitialMinutes = 60;
} // namespace

KVProgressBarGif::KVProgressBarGif(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::KVProgressBarGif)
    , m_pCountdownTimer(new QTimer(this))
{
    ui->setupUi(this);
    connect(m_pCountdownTimer, &QTimer::timeout, this, &KVProgressBarGif::SlotTimeoutdone);

    ui->label_time->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->label_time->setFixedHeight(20);
    ui->label_time->setStyleSheet(QStringLiteral("color: #2990ff"));
    ui->label->setFont(gSkin.GetFontStyle(CSkin::FontStyle(6)));
    ui->progressBar->setValue(0);
    ui->progressBar->setMaximum(100);
    ui->progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar{border:none;background-color: #E6E6E6;border-radius:3px;}"
        "QProgressBar:chunk{background: qlineargradient(x1:0, y1:0, x2:1, y2:0,stop:0 #5fc6fa, stop:1 #2990ff); "
        "border-radius:3px}"));
    ui->progressBar->hide();
    ui->label->hide();

    ui->label_gif->setAttribute(Qt::WA_TranslucentBackground);
    // Loaded but not started: initData() starts it, or PlayMovie() replaces it.
    m_pMovie = new QMovie(KVPixmapCache::CleanPath(gSkin.GetImagePath() + QStringLiteral("cache_clean_processBar.gif")),
                          QByteArray(), ui->label_gif);
    ui->label_gif->setMovie(m_pMovie);
    KVMovieGate::Watch(m_pMovie, ui->label_gif);
    // Only a caption: m_nCountdown is still 0 and the timer is not running yet.
    ShowMinutes(kInitialMinutes);
}

KVProgressBarGif::~KVProgressBarGif()
{
    delete ui;
}

void KVProgressBarGif::ShowMinutes(int minutes)
{
    ui->label_time->setText(tr("About %1 Minute(s)").arg(minutes));
}

void KVProgressBarGif::PlayMovie(const QString& path)
{
    QMovie* previous = m_pMovie;
    m_pMovie = new QMovie(KVPixmapCache::CleanPath(path), QByteArray(), ui->label_gif);
    ui->label_gif->setMovie(m_pMovie);
    KVMovieGate::Watch(m_pMovie, ui->label_gif);
    m_pMovie->start();
    // The old movie goes only after the label shows the new one. deleteLater() waits for the event
    // loop, so a call that comes from the old movie's own signal does not destroy it midway; its
    // gate, a child, goes with it.
    if (previous) {
        previous->stop();
        previous->deleteLater();
    }
}

void KVProgressBarGif::StartTimeFace(const QString& path, int minutes)
{
    m_nCountdown = 0;
    ui->progressBar->hide();
    ui->label->hide();
    ui->label_gif->show();
    ui->label_time->show();
    // A timer already running is not restarted, so the first tick of a new estimate may come
    // sooner than a full interval.
    if (!m_pCountdownTimer->isActive())
        m_pCountdownTimer->start(Delays::scaled(Delays::Countdown));
    PlayMovie(path);
    ShowMinutes(minutes);
    m_nCountdown = minutes;
}

void KVProgressBarGif::initData()
{
    if (m_pMovie)
        m_pMovie->start();
}

void KVProgressBarGif::setGif(QString path)
{
    const DEVICE_DETAIL_INFO& device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    // With 64 GiB in total and 40 free, 24 are used and the estimate is 24 + 2 = 26 minutes. The
    // division drops a part of a GiB, so a nearly empty device gets 2.
    const qint64 used = qint64(device.llTotalSpace) - qint64(device.llFreeSpace);
    StartTimeFace(path, int(used / kBytesPerGiB + 2));
}

void KVProgressBarGif::setTaskExecuteGif(QString path)
{
    StartTimeFace(path, kTaskExecuteMinutes);
}

void KVProgressBarGif::SetResatrtGif(QString path)
{
    ui->label_gif->show();
    ui->label_time->hide();
    ui->progressBar->hide();
    ui->label->hide();
    PlayMovie(path);
}

void KVProgressBarGif::setTotalTime(int minutes)
{
    // The countdown keeps its own number: if the timer runs, its next tick writes m_nCountdown
    // over this text. ResetTimer() changes both.
    ShowMinutes(minutes);
    ui->label_time->show();
    ui->label_gif->show();
}

void KVProgressBarGif::ResetTimer(int minutes)
{
    ShowMinutes(minutes);
    m_nCountdown = minutes;
}

void KVProgressBarGif::clearTimerShow()
{
    // The label is emptied, not hidden, so the next tick of a running countdown fills it again.
    ui->label_time->setText(QString());
}

void KVProgressBarGif::setTimeHide()
{
    ui->label_time->hide();
}

void KVProgressBarGif::setProgressBarTime(int percent)
{
    // Later ticks would only rewrite the hidden caption; the next time face starts the timer again
    // with a full interval.
    if (m_pCountdownTimer->isActive())
        m_pCountdownTimer->stop();
    ui->label_gif->hide();
    ui->label_time->hide();
    ui->progressBar->show();
    ui->label->show();
    const int value = (percent == 100) ? 99 : percent;
    ui->label->setText(QStringLiteral("%1%").arg(value));
    ui->progressBar->setValue(value);
}

void KVProgressBarGif::stopProgressBar()
{
    // The GIF and the time label are not brought back here; they stay as they were.
    ui->progressBar->hide();
    ui->label->hide();
}

void KVProgressBarGif::stopGif()
{
    if (m_pMovie)
        m_pMovie->stop();
}

void KVProgressBarGif::stopTimer()
{
    // The countdown goes on: only the percent face and the countdown's own
    // end stop it.
}

void KVProgressBarGif::SlotTimeoutdone()
{
    // From 3 the ticks show 2, then 1; the tick after that stops the timer and shows 1 again, so
    // the count does not run down to 0.
    if (m_nCountdown < 2)
        m_pCountdownTimer->stop();
    else
        --m_nCountdown;
    ShowMinutes(m_nCountdown);
}
