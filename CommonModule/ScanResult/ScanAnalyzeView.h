#pragma once

#include "CCustomWidget.h"
#include "MainView.h"

#include <QString>

class QMovie;
namespace Ui {
class ScanAnalyzeView;
}

// Shows that the device is backed up and analysed: an animation, the
// device picture, a percent bar and Stop, which cancels the backup and
// returns to the start page a few seconds later.
class ScanAnalyzeView : public CCustomWidget
{
    Q_OBJECT

public:
    ScanAnalyzeView(ModelIndex index, QWidget* parent = nullptr);
    ~ScanAnalyzeView() override;

    void StartGfi();
    void SetNextStepText(QString text);
    void InitShowEventData() override;
    void InitHideEventData() override;

signals:
    void SignalSwitchPage(int page);

public slots:
    void slotUpdateBackupProcess(int percent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void OnClickedAnalyzeStopBtn();
    void SlotReturnHome();

private:
    Ui::ScanAnalyzeView* ui;
    ModelIndex m_nModelIndex;
    QMovie* m_pAnalyzeMovie = nullptr;
    QMovie* m_pDeviceMovie = nullptr;
    // A confirmed Stop waits to return home; a new scan shown since ends the wait.
    bool m_bReturnPending = false;
};
