#pragma once

#include "KVModel.h"

// The pages shown while no device is ready: 0 no device, 1 connecting,
// 2 the "Device Not Recognized" guide.
class DeviceConnectModel : public KVModel
{
    Q_OBJECT

public:
    explicit DeviceConnectModel(QWidget* parent = nullptr);

    void InitModel();

public slots:
    void SlotShowDisConnectPage();
    void SlotShowConnectGuidePage();
};
