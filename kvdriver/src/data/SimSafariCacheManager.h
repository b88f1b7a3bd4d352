/*
 * Presents the Safari cache as groups, one per cache record, each with the files of its site. The
 * traits build a group and its entries, and the list manager supplies the interface around them.
 */
#pragma once

#include "RecordData.h"
#include "RecordListManager.h"

namespace kvsim
{
struct SafariCacheManagerTraits
{
    using Item = CacheGroupsModel;
    using Record = CacheRec;
    using Part = NoAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.safariCache; }
    static Category<Record>& records(DataModel& m) { return m.safariCache; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString&)
    {
        auto* group = items.keep(std::make_unique<CacheGroupsModel>());
        group->nValue1 = int(r.files.size());
        group->strSite = r.site;
        qint64 total = 0;
        for (const FileRec& file : r.files) {
            // Entries are kept in the same live list as the groups and owned by it; the group only
            // points to them, and only the group is returned.
            auto* cached = items.keep(std::make_unique<CacheItemModel>());
            cached->nSize = int(file.size);
            cached->strName = QString::fromStdString(file.name).toStdWString();
            group->vItems.push_back(cached);
            total += file.size;
        }
        // The sum of the group's files: two files of 300 and 500 bytes give nValue1 2 and nSize
        // 800.
        group->nSize = int(total);
        return group;
    }
};

// The Safari cache of the backup, one group per site.
class SimSafariCacheManager final : public RecordListManager<ISafariCacheManager, SafariCacheManagerTraits>
{
public:
    explicit SimSafariCacheManager(SimDevice* device) : RecordListManager(device, QStringLiteral("safariCache")) {}
};
} // namespace kvsim
