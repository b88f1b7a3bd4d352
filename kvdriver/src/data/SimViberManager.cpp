/*
 * Connects the shared chat store to the Viber section of the data model and calls chargeAppData
 * for Viber once constructed.
 */
#include "SimViberManager.h"

namespace kvsim
{
SimViberManager::SimViberManager(SimDevice* device)
    : ChatStore<ViberTraits>(device, QStringLiteral("viber"),
                          {[](const DataModel& m) { return &m.viber.items; },
                           [](DataModel& m) { return &m.viber.items; }},
                          [](const DataModel& m) { return m.viber.eraseFailure; })
{
    chargeAppData("Viber");
}
} // namespace kvsim
