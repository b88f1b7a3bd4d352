#pragma once

#include "CCustomWidget.h"

class QMovie;
namespace Ui {
class DevConnectNullView;
}

// Connection page 0: asks for a device and offers the guide link.
class DevConnectNullView : public CCustomWidget
{
    Q_OBJECT

public:
    explicit DevConnectNullView(QWidget* parent = nullptr);
    ~DevConnectNullView() override;

signals:
    void SignalLinkClicked();

public slots:
    void slotDeviceTip(QString link);

private:
    QMovie* m_pMovie;
    Ui::DevConnectNullView* m_pUi;
};
