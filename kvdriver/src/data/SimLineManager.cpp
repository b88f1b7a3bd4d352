/*
 * Binds the chat store to the LINE list, with one accessor for reading and one for editing it.
 */
#include "SimLineManager.h"

namespace kvsim
{
SimLineManager::SimLineManager(SimDevice* device)
    : ChatStore<LineTraits>(device, QStringLiteral("line"),
                          {[](const DataModel& m) { return &m.line.items; },
                           [](DataModel& m) { return &m.line.items; }},
                          [](const DataModel& m) { return m.line.eraseFailure; })
{
}
} // namespace kvsim
