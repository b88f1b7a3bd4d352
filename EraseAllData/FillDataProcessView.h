#pragma once

#include "CCustomWidget.h"

class QMovie;
namespace Ui {
class FillDataProcessView;
}

// The free-space fill ("unrecoverable erasing") with its overall progress
// and a Stop button.
class FillDataProcessView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit FillDataProcessView(QWidget* parent = nullptr);
    ~FillDataProcessView() override;

    void SetNextStepText(QString text);
    // Overall progress of all passes; never shown above 99.
    void setFillProgress(int percent);
    // The fill is cancelled and the run ends on the fill's stopped page.
    void StopRun() override;

signals:
    void SignalFillStop(int page);

public slots:
    void slotStop();

private:
    Ui::FillDataProcessView* ui;
    QMovie* m_pFillMovie;
    QMovie* m_pDeviceMovie;
};
