#pragma once

#include "CCustomWidget.h"

#include <QMovie>
#include <QTimer>

namespace Ui {
class CacheCleanProcessView;
}

// The page shown while the device's temporary files are cleared: an
// estimate of the minutes left kept from the device's free space, and Stop.
class CacheCleanProcessView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CacheCleanProcessView(QWidget* parent = nullptr);
    ~CacheCleanProcessView() override;

    void ResetTimer();
    void StopTimer();
    quint64 CleanTime() const;
    // The clean is cancelled and ends on its stopped page.
    void StopRun() override;

signals:
    void onClickedCancel(int page);
    void onShowNextView(int page);

public slots:
    void ClickedCancel();
    void SlotTimerOut();

private:
    void ShowTime();

    Ui::CacheCleanProcessView* ui;
    quint64 m_nCleanTime;
    QTimer m_obTimer;
    QMovie m_obClearMovie;
    QMovie m_obProcessMovie;
};
