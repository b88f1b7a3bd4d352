/*
 * Runs a stored load function at most once: the atomic exchange lets only the first Run through,
 * and later ones return -1.
 */
#include "LoadTask.h"

#include "SimDevice.h"
#include "Trace.h"

namespace kvsim
{
LoadTask::LoadTask(SimDevice* device, const QString& name, std::function<void()> load)
    : m_device(device), m_name(name), m_load(std::move(load))
{
}

int LoadTask::Run()
{
    Trace::add(QStringLiteral("Run %1 %2").arg(m_device->tag(), m_name).toStdString());
    if (m_started.exchange(true))
        return -1;
    m_load();
    m_load = nullptr;
    return 0;
}
} // namespace kvsim
