#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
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
        call->nCallType = r.type;
        call->nIsDeleted = r.deleted ? 1 : 0;
        return call;
    }
};

// Call history of the backup.
class SimCallLogManager : public ICallLogManager, public RecordStore<CallLogManagerTraits>
{
public:
    explicit SimCallLogManager(SimDevice* device) : RecordStore<CallLogManagerTraits>(device, QStringLiteral("calls")) {}
    virtual ~SimCallLogManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    Item* GetItem(int index) override { return item(index); }
    ITask* EraseItems(std::vector<Item*> items, CCallBack* callback) override
    {
        return eraseItems(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
