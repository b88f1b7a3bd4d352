/*
 * Binds the chat store to the Kik list, for reading and for editing, and then charges the app's
 * data.
 */
#include "SimKikManager.h"

namespace kvsim
{
SimKikManager::SimKikManager(SimDevice* device)
    : ChatStore<KikTraits>(device, QStringLiteral("kik"),
                          {[](const DataModel& m) { return &m.kik.items; },
                           [](DataModel& m) { return &m.kik.items; }},
                          [](const DataModel& m) { return m.kik.eraseFailure; })
{
    chargeAppData("Kik");
}
} // namespace kvsim
