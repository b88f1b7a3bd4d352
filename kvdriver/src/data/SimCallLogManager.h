#pragma once

#include "RecordData.h"
#include "RecordListManager.h"

namespace kvsim
{
// The profile's call type (1 in, 2 out, 3 missed) as the record carries it
// (0 incoming, 1 outgoing, 65 incoming missed); anything else is unknown.
inline int RecordCallType(int profileType)
{
    switch (profileType) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 65;
    default: return -1;
    }
}

struct CallLogManagerTraits
{
    using Item = CCalllog;
    using Record = CallRec;
    using Part = NoAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.calls; }
    static Category<Record>& records(DataModel& m) { return m.calls; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString&)
    {
        auto* call = items.keep(std::make_unique<CCalllog>());
        call->strNumber = r.number;
        call->nTime = int(r.time);
        call->nDuration = r.duration;
        call->nCallType = RecordCallType(r.type);
        call->nIsDeleted = r.deleted ? 1 : 0;
        return call;
    }
};

// Call history of the backup.
class SimCallLogManager final : public RecordListManager<ICallLogManager, CallLogManagerTraits>
{
public:
    explicit SimCallLogManager(SimDevice* device) : RecordListManager(device, QStringLiteral("calls")) {}
};
} // namespace kvsim
