#pragma once

#include "CCustomWidget.h"

namespace Ui {
class DevConnectView;
}

// Connection page 1: shown while a device is being connected.
class DevConnectView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit DevConnectView(QWidget* parent = nullptr);
    ~DevConnectView() override;

private:
    Ui::DevConnectView* m_pUi;
};
