#pragma once

#include "DeviceProfile.h"
#include "IDeviceManager.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvsim
{
class SimDevice;

// The simulated world: the devices of the profile, their arrival and
// removal on the driver's own event thread, and the registered arrival
// callback. One instance, created on first use and kept for the life of the
// process, so no pointer it hands out ever dangles.
class SimDriver : public IDeviceManager
{
public:
    static SimDriver& instance();

    // A null callback stops the reports.
    int SetDeviceConnectCallBack(CDeviceConnectCallBack* callback, void* user) override;

    // The device behind a handle of the current profile, or null.
    SimDevice* find(IBaseDevice* handle);

    // Replaces the profile (empty path: TIDRA_DEVICE_PROFILE or the demo
    // device when useEnvironment, else the demo device). Connected devices
    // of the old profile are reported removed first.
    bool load(const QString& path, bool useEnvironment);
    QString lastError() const;

    int deviceCount() const;
    SimDevice* device(int index) const;

    // Queue a plug or unplug on the event thread, now or after ms.
    void plug(SimDevice* device, qint64 afterMs = 0);
    void unplug(SimDevice* device, qint64 afterMs = 0);
    // The restart after a restore: removal now, return after the device's
    // restart time, locked as its profile says.
    void restart(SimDevice* device);
    // Returns once every event due by now has been told (at most two
    // minutes).
    void waitForDueEvents();

private:
    SimDriver();
    ~SimDriver();

    struct Event
    {
        enum Kind { Arrive, Remove, ReportArrival, ReportRemoval } kind;
        SimDevice* device;
        bool lockAfter;
    };

public:
    // Reads TIDRA_DEVICE_PROFILE (or plays the demo) unless a profile is loaded.
    void ensureLoaded();

private:
    void ensureLoadedLocked();
    bool loadLocked(const QString& path, bool useEnvironment);
    void startWorldLocked();
    void schedule(qint64 atMs, const Event& event);
    void eventLoop();
    void deliver(const Event& event);

    mutable std::mutex m_mutex;
    // Held while the arrival callback runs, so that replacing the callback
    // waits for a report in progress.
    std::recursive_mutex m_deliveryMutex;
    std::condition_variable m_wake;
    std::condition_variable m_told;
    std::multimap<qint64, Event> m_events;
    bool m_delivering = false;
    bool m_stopping = false;
    bool m_loaded = false;
    bool m_worldStarted = false;
    int m_generation = 0;
    QString m_error;
    CDeviceConnectCallBack* m_callback = nullptr;
    void* m_user = nullptr;
    std::vector<SimDevice*> m_devices;                    // the current profile
    std::vector<std::unique_ptr<SimDevice>> m_allDevices; // every profile so far
    std::thread m_thread;
};
} // namespace kvsim
