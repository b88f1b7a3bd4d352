/*
 * Presents the Safari history in the device's data as one item per visited page record, with the
 * traits filling the item and the list manager supplying the interface.
 */
#pragma once

#include "RecordData.h"
#include "RecordListManager.h"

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
        // A deleted page is still built and carries 1 here, so it is up to the caller to tell it
        // from the others.
        page->nIsDeleted = r.deleted ? 1 : 0;
        return page;
    }
};

// Safari history of the backup.
class SimSafariHistoryManager final : public RecordListManager<ISafariHistoryManager, SafariHistoryManagerTraits>
{
public:
    explicit SimSafariHistoryManager(SimDevice* device) : RecordListManager(device, QStringLiteral("safariHistory")) {}
};
} // namespace kvsim
