/*
 * Connects the shared chat store to the SMS section of the data model, for reading, changing and
 * failing erases.
 */
#include "SimSmsManager.h"

namespace kvsim
{
SimSmsManager::SimSmsManager(SimDevice* device)
    : ChatStore<SmsTraits>(device, QStringLiteral("sms"),
                           {[](const DataModel& m) { return &m.sms.items; },
                            [](DataModel& m) { return &m.sms.items; }},
                           [](const DataModel& m) { return m.sms.eraseFailure; })
{
}
} // namespace kvsim
