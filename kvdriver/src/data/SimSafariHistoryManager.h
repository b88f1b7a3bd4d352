#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct SafariHistoryManagerTraits
{
    using Item = CSarfarHistory;
    using Record = PageRec;
    using Part = NoAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.safariHistory; }
    static Category<Record>& records(DataModel& m) { return m.safariHistory; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString&)
    {
        auto* page = items.keep(std::make_unique<CSarfarHistory>());
        page->strTitle = r.title;
        page->strUrl = r.url;
        page->nIsDeleted = r.deleted ? 1 : 0;
        return page;
    }
};

// Safari history of the backup.
class SimSafariHistoryManager : public ISafariHistoryManager, public RecordStore<SafariHistoryManagerTraits>
{
public:
    explicit SimSafariHistoryManager(SimDevice* device) : RecordStore<SafariHistoryManagerTraits>(device, QStringLiteral("safariHistory")) {}
    virtual ~SimSafariHistoryManager() = default;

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
