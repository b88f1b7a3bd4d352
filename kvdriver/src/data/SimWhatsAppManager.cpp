/*
 * Connects the shared chat store to the WhatsApp section of the data model and calls chargeAppData
 * for WhatsApp once constructed.
 */
#include "SimWhatsAppManager.h"

namespace kvsim
{
SimWhatsAppManager::SimWhatsAppManager(SimDevice* device)
    : ChatStore<WhatsAppTraits>(device, QStringLiteral("whatsapp"),
                          {[](const DataModel& m) { return &m.whatsapp.items; },
                           [](DataModel& m) { return &m.whatsapp.items; }},
                          [](const DataModel& m) { return m.whatsapp.eraseFailure; })
{
    chargeAppData("WhatsApp");
}
} // namespace kvsim
