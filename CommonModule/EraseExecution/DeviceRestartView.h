#pragma once

#include "CCustomWidget.h"

class QTimer;

// The erase-progress page (erase mode) and the page that waits for the
// restored device to restart (restart mode, up to 300000 ms).
class DeviceRestartView : public CCustomWidget
{
    Q_OBJECT

public:
    enum EType { eErase = 0, eRestart = 1 };

    DeviceRestartView(int etype, QWidget* parent = nullptr);

    void StopTimer();
    void Startimer();
    void InitHideEventData() override;

private:
    int m_nType;
    QTimer* m_pResartTimer;
};
