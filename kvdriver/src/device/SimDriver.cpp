/*
 * Plays the arrivals and removals of simulated devices on one event thread and reports them to the
 * registered callback. Public calls change state under m_mutex and queue events by due time;
 * eventLoop() takes each one when it is due and gives it to deliver(), which drops it if the state
 * no longer fits. Where both mutexes are held, m_deliveryMutex is taken first, and m_mutex is free
 * again before the callback runs, so the callback may call into the driver. Loading a profile
 * raises m_generation, which voids the queued arrivals and plain removals of older devices.
 */
#include "SimDriver.h"

#include "SimClock.h"
#include "ReportHold.h"
#include "SimDevice.h"
#include "Trace.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace kvsim
{
namespace {
// Stops the event thread before the library's other statics go away.
struct ShutdownGuard
{
    std::function<void()> stop;
    ~ShutdownGuard() { stop(); }
};

void traceCallback(int type, const SimDevice* device)
{
    Trace::add(QStringLiteral("AppleDevCallback %1 %2").arg(type).arg(device->tag()).toStdString());
}
} // namespace

SimDriver& SimDriver::instance()
{
    // The driver object is never deleted; at exit the guard only stops and joins its thread.
    // m_stopping is set under m_mutex so that the loop cannot miss the wake between testing the
    // flag and starting to wait.
    static SimDriver* driver = new SimDriver;
    static ShutdownGuard guard{[] {
        {
            std::lock_guard<std::mutex> lock(driver->m_mutex);
            driver->m_stopping = true;
        }
        driver->m_wake.notify_all();
        if (driver->m_thread.joinable())
            driver->m_thread.join();
    }};
    return *driver;
}

SimDriver::SimDriver()
{
    // Started once every member is initialised.
    m_thread = std::thread([this] { eventLoop(); });
}

// Defined here because destroying m_allDevices needs the complete SimDevice, which the header only
// declares.
SimDriver::~SimDriver() = default;

int SimDriver::SetDeviceConnectCallBack(CDeviceConnectCallBack* callback, void* user)
{
    Trace::add("SetDeviceConnectCallBack");
    // Waits for a report in progress, so another thread may discard the old callback once this
    // returns. The mutex is recursive so that a callback can replace itself from inside its own
    // report.
    std::lock_guard<std::recursive_mutex> delivering(m_deliveryMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoadedLocked();
    if (callback == m_callback && user == m_user)
        return 0;
    m_callback = callback;
    m_user = user;
    if (!callback)
        return 0;
    if (!m_worldStarted) {
        startWorldLocked();
    } else {
        // A later callback has not heard of the devices already present, so their arrival is
        // reported anew; deliver() skips those that are not connected.
        for (SimDevice* device : m_devices)
            schedule(SimClock::now(), {Event::ReportArrival, device, false});
    }
    return 0;
}

SimDevice* SimDriver::find(IBaseDevice* handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only addresses are compared, so an unknown handle gives null without being dereferenced. The
    // search covers replaced profiles too: a caller that needs a current device must check
    // retired().
    for (const auto& device : m_allDevices) {
        if (static_cast<IBaseDevice*>(device.get()) == handle)
            return device.get();
    }
    return nullptr;
}

bool SimDriver::load(const QString& path, bool useEnvironment)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return loadLocked(path, useEnvironment);
}

void SimDriver::ensureLoaded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoadedLocked();
}

void SimDriver::ensureLoadedLocked()
{
    if (!m_loaded)
        loadLocked(QString(), true);
}

bool SimDriver::loadLocked(const QString& requested, bool useEnvironment)
{
    // The devices of the old profile leave, but their objects stay valid.
    ++m_generation;
    for (SimDevice* device : m_devices) {
        if (device->connected()) {
            device->setConnected(false);
            // The connection is already cut and the generation has moved on, so deliver() would
            // drop a plain Remove here; ReportRemoval skips those checks.
            schedule(SimClock::now(), {Event::ReportRemoval, device, false});
        }
        device->retire();
    }
    m_devices.clear();
    m_worldStarted = false;
    // Set before the profile is read: after a failed load ensureLoaded() does not try again, and
    // the driver stays without devices until the next load().
    m_loaded = true;
    m_error.clear();

    QString path = requested;
    if (path.isEmpty() && useEnvironment)
        path = QFile::decodeName(qgetenv("TIDRA_DEVICE_PROFILE"));
    DeviceProfile profile;
    if (path.isEmpty()) {
        profile.loadDemo();
    } else if (!profile.load(path, &m_error)) {
        qWarning("kvdriver: %s; no device is played", qPrintable(m_error));
        return false;
    }
    for (int i = 0; i < profile.devices.size(); ++i) {
        m_allDevices.emplace_back(new SimDevice(i, m_generation, profile.devices.at(i)));
        m_devices.push_back(m_allDevices.back().get());
    }
    // With a listener registered the profile's times start counting now; otherwise the first
    // callback to be set starts them.
    if (m_callback)
        startWorldLocked();
    return true;
}

QString SimDriver::lastError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

int SimDriver::deviceCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_devices.size());
}

SimDevice* SimDriver::device(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index >= 0 && index < int(m_devices.size()) ? m_devices[std::size_t(index)] : nullptr;
}

void SimDriver::startWorldLocked()
{
    // Profile times count from the moment someone listens. Events that
    // scale to the same millisecond keep the order of their profile times.
    m_worldStarted = true;
    struct Planned { qint64 ms; Event event; };
    std::vector<Planned> planned;
    for (SimDevice* device : m_devices) {
        if (device->request().arriveAfterMs >= 0)
            planned.push_back({device->request().arriveAfterMs, {Event::Arrive, device, false}});
        if (device->request().removeAfterMs >= 0)
            planned.push_back({device->request().removeAfterMs, {Event::Remove, device, false}});
    }
    // If device 0 arrives at 500 and leaves at 900 while device 1 arrives at 500, the order
    // becomes arrival 0, arrival 1, removal 0. A negative time was left out above, so that event
    // never happens by itself.
    std::stable_sort(planned.begin(), planned.end(),
                     [](const Planned& a, const Planned& b) { return a.ms < b.ms; });
    const qint64 now = SimClock::now();
    for (const Planned& p : planned)
        schedule(now + SimClock::scaled(p.ms), p.event);
}

void SimDriver::plug(SimDevice* device, qint64 afterMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    schedule(SimClock::now() + SimClock::scaled(afterMs), {Event::Arrive, device, false});
}

void SimDriver::unplug(SimDevice* device, qint64 afterMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    schedule(SimClock::now() + SimClock::scaled(afterMs), {Event::Remove, device, false});
}

void SimDriver::restart(SimDevice* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 now = SimClock::now();
    // Queued before the arrival: the multimap keeps insertion order for equal times, so the
    // removal comes first even if the restart time scales to 0.
    schedule(now, {Event::Remove, device, false});
    schedule(now + SimClock::scaled(device->request().restartMs), {Event::Arrive, device, true});
}

// The caller holds m_mutex. The wake makes the loop look at the queue again, as the new event may
// be due before the one it is waiting for.
void SimDriver::schedule(qint64 atMs, const Event& event)
{
    m_events.emplace(atMs, event);
    m_wake.notify_all();
}

void SimDriver::eventLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_events.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto first = m_events.begin();
        const qint64 wait = first->first - SimClock::now();
        if (wait > 0) {
            // The wait may end early for a nearer event or a stop, so the loop starts over and
            // picks the first event afresh.
            m_wake.wait_for(lock, std::chrono::milliseconds(wait));
            continue;
        }
        const Event event = first->second;
        m_events.erase(first);
        // The event has left the queue but is not told yet; without this flag waitForDueEvents()
        // could see an empty queue and return too early.
        m_delivering = true;
        lock.unlock();
        deliver(event);
        lock.lock();
        m_delivering = false;
        m_told.notify_all();
    }
}

void SimDriver::waitForDueEvents()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Fixed once, so events that fall due during the wait do not prolong it. Not for use inside
    // the callback: m_delivering stays true there and the wait would run its full two minutes.
    const qint64 now = SimClock::now();
    m_told.wait_for(lock, std::chrono::minutes(2), [&] {
        return m_stopping || (!m_delivering && (m_events.empty() || m_events.begin()->first > now));
    });
}

void SimDriver::deliver(const Event& event)
{
    SimDevice* device = event.device;
    // A device arrives once its records are made.
    if (event.kind == Event::Arrive || event.kind == Event::ReportArrival)
        device->waitForData();
    std::lock_guard<std::recursive_mutex> delivering(m_deliveryMutex);
    int type = 0;
    CDeviceConnectCallBack* callback = nullptr;
    void* user = nullptr;
    {
        // Checked only now, since a load or another event may have changed the state while the
        // records were being made.
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool current = device->generation() == m_generation;
        switch (event.kind) {
        case Event::Arrive:
            if (!current || device->connected())
                return;
            device->setConnected(true);
            if (event.lockAfter)
                device->lockFor(device->request().lockAfterRestart);
            type = eDeviceArrived;
            break;
        case Event::Remove:
            if (!current || !device->connected())
                return;
            device->setConnected(false);
            type = eDeviceRemoved;
            break;
        case Event::ReportArrival:
            if (!current || !device->connected())
                return;
            type = eDeviceArrived;
            break;
        case Event::ReportRemoval:
            type = eDeviceRemoved;
            break;
        }
        // Taken after the state change: with no callback the device still connects or leaves, and
        // the report is dropped, not kept for later.
        callback = m_callback;
        user = m_user;
    }
    if (!callback)
        return;
    // A test may hold the removal here: the device is gone for its
    // operations, the program not told yet.
    if (type == eDeviceRemoved)
        ReportHold::afterReport(QStringLiteral("Removing %1").arg(device->tag()).toStdString());
    traceCallback(type, device);
    callback->AppleDevCallback(type, device, user);
}
} // namespace kvsim
