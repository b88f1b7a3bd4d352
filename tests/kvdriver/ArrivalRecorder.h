#pragma once

#include "IDeviceManager.h"

#include <QList>
#include <QMutex>
#include <QThread>

// Records the driver's arrival and removal reports.
class ArrivalRecorder : public CDeviceConnectCallBack
{
public:
    struct Event
    {
        int type;
        IBaseDevice* device;
        QThread* thread;
    };

    int AppleDevCallback(int connectType, IBaseDevice* device, void* user) override;

    QList<Event> events() const;
    // The events of one device: 1 arrival, 2 removal.
    QList<int> typesOf(IBaseDevice* device) const;
    void clear();
    void* lastUser() const;

private:
    mutable QMutex m_mutex;
    QList<Event> m_events;
    void* m_user = nullptr;
};
