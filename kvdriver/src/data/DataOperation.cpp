/*
 * Runs a stored function object as an operation of a device, handing it the operation itself so
 * that it can report, read answers and sleep through it.
 */
#include "DataOperation.h"

#include "SimClock.h"
#include "SimDevice.h"

namespace kvsim
{
DataOperation::DataOperation(SimDevice* device, const QString& name, CCallBack* callback, Body body)
    : OperationBase(device, name, callback), m_body(std::move(body))
{
}

void DataOperation::perform()
{
    m_body(*this);
    // Releases whatever the body captured, such as the records a scan found. The body is empty
    // from here on, so perform works for one run only.
    m_body = nullptr;
}

bool DataOperation::pause(qint64 ms)
{
    // The connection is looked at once, after the full sleep. A device that leaves early in the
    // sleep is therefore noticed only when the time is up.
    SimClock::sleepScaled(ms);
    return device()->connected();
}
} // namespace kvsim
