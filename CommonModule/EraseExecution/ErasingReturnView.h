#pragma once

#include "CCustomWidget.h"

namespace Ui {
class ErasingReturnView;
}

// The page a selective erase ends on after a Stop the user confirmed:
// "Stopped by user", the deletion done and the erasure not done, and Home.
class ErasingReturnView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit ErasingReturnView(QWidget* parent = nullptr);
    ~ErasingReturnView() override;

    void SetReturnShowImage(int type);
    // The run is over: the feature tabs are usable again.
    void InitShowEventData() override;

signals:
    void SignalSwitchPage(int page);

private slots:
    void OnClickedHomeBtn();

private:
    void InitCtrl();

    Ui::ErasingReturnView* ui;
};
