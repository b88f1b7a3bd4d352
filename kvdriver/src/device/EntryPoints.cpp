// The functions the library exports: the driver's entry points and the
// test control API.

#include "IDeviceManager.h"
#include "KvDriverTesting.h"
#include "ReportHold.h"
#include "SimDevice.h"
#include "SimDriver.h"
#include "Trace.h"

#include <QBuffer>

using kvsim::SimDevice;
using kvsim::SimDriver;

// Returns 0 when the driver holds no load error and -1 otherwise. A null out is accepted and
// changes nothing about the result.
int CreateDeviceManager(IDeviceManager** out)
{
    kvsim::Trace::add("CreateDeviceManager");
    SimDriver& driver = SimDriver::instance();
    // Must run before lastError() is read, because the return value reports how loading went.
    driver.ensureLoaded();
    // The manager is handed out even without a usable profile: it then
    // plays no device.
    if (out)
        *out = &driver;
    return driver.lastError().isEmpty() ? 0 : -1;
}

int GetiOSScrubkitDevice(IPhoneScrubkit** out, IBaseDevice* device)
{
    // An object that find() does not know gives null and ends like a device with noScrubkit set:
    // *out becomes null and the result is -1.
    SimDevice* simDevice = SimDriver::instance().find(device);
    const bool offered = simDevice && !simDevice->request().noScrubkit;
    // Traced before out is checked, so a call with a null out leaves its line too.
    kvsim::Trace::add(QStringLiteral("GetiOSScrubkitDevice %1 = %2")
                          .arg(simDevice ? simDevice->tag() : QStringLiteral("unknown"),
                               offered ? QStringLiteral("device") : QStringLiteral("null"))
                          .toStdString());
    if (!out)
        return -1;
    *out = offered ? simDevice->scrubkit() : nullptr;
    return offered ? 0 : -1;
}

namespace KvDriverTesting
{
bool reset(const std::string& profilePath)
{
    // Frees a held operation and drops an armed pattern before the profile changes, so a hold set
    // for the earlier devices cannot catch a report of the new ones.
    kvsim::ReportHold::release();
    return SimDriver::instance().load(QString::fromStdString(profilePath), false);
}

std::string lastError()
{
    return SimDriver::instance().lastError().toStdString();
}

int deviceCount()
{
    return SimDriver::instance().deviceCount();
}

IBaseDevice* device(int index)
{
    return SimDriver::instance().device(index);
}

void plug(int index)
{
    // When device(index) gives null the call does nothing; unplug, lock and unlock keep the same
    // rule.
    if (SimDevice* device = SimDriver::instance().device(index))
        SimDriver::instance().plug(device);
}

void unplug(int index)
{
    if (SimDevice* device = SimDriver::instance().device(index))
        SimDriver::instance().unplug(device);
}

void waitForDeviceEvents()
{
    SimDriver::instance().waitForDueEvents();
}

void lock(int index)
{
    // This lock has no time or poll limit, unlike the one a profile sets for a restart.
    if (SimDevice* device = SimDriver::instance().device(index))
        device->lockNow();
}

void unlock(int index)
{
    if (SimDevice* device = SimDriver::instance().device(index))
        device->unlock();
}

// Empty text can mean no device, no records or a failed write; the caller cannot tell these apart.
std::string userData(int index)
{
    SimDevice* device = SimDriver::instance().device(index);
    if (!device)
        return std::string();
    // data() waits for records still being made and returns a copy, so the writing below runs
    // without holding the device's mutex.
    const kvsim::DeviceData data = device->data();
    if (data.isEmpty())
        return std::string();
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    if (!data.writeJson(&text))
        return std::string();
    return text.data().toStdString();
}

std::vector<std::string> trace()
{
    return kvsim::Trace::lines();
}

void clearTrace()
{
    kvsim::Trace::clear();
}

void holdAfter(const std::string& pattern)
{
    kvsim::ReportHold::set(pattern);
}

void release()
{
    kvsim::ReportHold::release();
}

void releaseAndHoldAfter(const std::string& pattern)
{
    kvsim::ReportHold::releaseAndSet(pattern);
}
} // namespace KvDriverTesting
