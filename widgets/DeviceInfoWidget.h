#pragma once

#include <QWidget>

namespace Ui {
class DeviceInfoWidget;
}

// The device card: a donut chart of the storage, the capacity above it, the
// used and free amounts below it and the device name under the card.
class DeviceInfoWidget : public QWidget
{
    Q_OBJECT

public:
    struct DeviceInfo
    {
        QString strDeviceName;
        quint64 llFreeSpace = 0;
        quint64 llTotalSpace = 0;
    };

    explicit DeviceInfoWidget(QWidget* parent = nullptr);
    ~DeviceInfoWidget() override;

    void SetInfo(const DeviceInfo& info);

private:
    Ui::DeviceInfoWidget* ui;
};
