/*
 * Keeps a mutex-guarded list of device events that driver threads append to while the test thread
 * reads; readers get copies, so typesOf filters without holding the lock, and clear leaves the
 * last user pointer in place.
 */
#include "ArrivalRecorder.h"

int ArrivalRecorder::AppleDevCallback(int connectType, IBaseDevice* device, void* user)
{
    QMutexLocker lock(&m_mutex);
    m_events.append({connectType, device, QThread::currentThread()});
    m_user = user;
    return 0;
}

QList<ArrivalRecorder::Event> ArrivalRecorder::events() const
{
    QMutexLocker lock(&m_mutex);
    return m_events;
}

QList<int> ArrivalRecorder::typesOf(IBaseDevice* device) const
{
    QList<int> types;
    for (const Event& event : events()) {
        if (event.device == device)
            types << event.type;
    }
    return types;
}

void ArrivalRecorder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_events.clear();
}

void* ArrivalRecorder::lastUser() const
{
    QMutexLocker lock(&m_mutex);
    return m_user;
}
