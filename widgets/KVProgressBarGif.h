#pragma once

#include <QWidget>

class QMovie;
class QTimer;

namespace Ui {
class KVProgressBarGif;
}

// The progress panel of the long device operations. Time face: an animated
// GIF and "About %1 Minute(s)", lowered once a minute by a countdown.
// Percent face: a thin bar with "%1%".
class KVProgressBarGif : public QWidget
{
    Q_OBJECT

public:
    explicit KVProgressBarGif(QWidget* parent = nullptr);
    ~KVProgressBarGif() override;

    void initData();
    // Time face with the estimate from the connected device's used space.
    void setGif(QString path);
    // Time face with a fixed estimate of 5 minutes.
    void setTaskExecuteGif(QString path);
    // The GIF alone; the countdown goes on unseen.
    void SetResatrtGif(QString path);
    void setTotalTime(int minutes);
    void ResetTimer(int minutes);
    void clearTimerShow();
    void setTimeHide();
    // Percent face; 100 is shown as 99.
    void setProgressBarTime(int percent);
    void stopProgressBar();
    void stopGif();
    void stopTimer();

public slots:
    void SlotTimeoutdone();

private:
    void StartTimeFace(const QString& path, int minutes);
    void PlayMovie(const QString& path);
    void ShowMinutes(int minutes);

    Ui::KVProgressBarGif* ui;
    QMovie* m_pMovie = nullptr;
    int m_nCountdown = 0;
    QTimer* m_pCountdownTimer = nullptr;
};
