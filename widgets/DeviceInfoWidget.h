#pragma once

#include <QString>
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The name on one line, cut in the middle to the room, once shortened;
    // a whole name may wrap.
    void ShowName();

    Ui::DeviceInfoWidget* ui;
    QString m_strName;
};
