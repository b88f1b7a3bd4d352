#pragma once

#include <QBrush>
#include <QWidget>

// The donut chart of the device's storage: the whole disc in the used
// colour, the free share as a sector opening from 12 o'clock to the left.
class FanShapedWidget : public QWidget
{
    Q_OBJECT

public:
    struct tagDeviceInfo
    {
        quint64 llFreeSpace = 0;
        quint64 llTotalSpace = 0; // 0: nothing to draw
        QBrush brushFree;
        QBrush brushUsed;
    };

    explicit FanShapedWidget(QWidget* parent = nullptr);

    void SetInfo(const tagDeviceInfo& info);
    // The free sector's span in sixteenths of a degree.
    static int FreeSpan(quint64 freeSpace, quint64 totalSpace);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tagDeviceInfo m_info;
};
