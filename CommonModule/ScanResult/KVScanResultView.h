#pragma once

#include "CCustomWidget.h"

// The scan result page of Erase Deleted Files and Erase Private Data; it
// knows whether it is the shown page and drops its result when the device
// leaves.
class KVScanResultView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit KVScanResultView(QWidget* parent = nullptr);

    bool IsShow();
    void InitShowEventData() override;
    void InitHideEventData() override;

public slots:
    void SlotSwtichToDiscView();

private:
    void InitWhileLeave();

    bool m_bIsShow;
};
