/*
 * Turns the bookmark records of the data model into CBookmark items and offers them as a list. The
 * traits say where the records lie and how one is converted; RecordStore does the loading,
 * counting and erasing with them.
 */
#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct BookmarkManagerTraits
{
    using Item = CBookmark;
    using Record = PageRec;
    using Part = NoAttachment;
    // Loading reads through the const form; erasing needs the other one to change the list.
    static const Category<Record>& records(const DataModel& m) { return m.bookmarks; }
    static Category<Record>& records(DataModel& m) { return m.bookmarks; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString&)
    {
        auto* bookmark = items.keep(std::make_unique<CBookmark>());
        bookmark->strTitle = r.title;
        bookmark->strUrl = r.url;
        bookmark->nIsDeleted = r.deleted ? 1 : 0;
        return bookmark;
    }
};

// Safari bookmarks of the backup; erased only all at once.
class SimBookmarkManager : public IBookmarkManager, public RecordStore<BookmarkManagerTraits>
{
public:
    explicit SimBookmarkManager(SimDevice* device) : RecordStore<BookmarkManagerTraits>(device, QStringLiteral("bookmarks")) {}
    virtual ~SimBookmarkManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    Item* GetItem(int index) override { return item(index); }
    // Despite its name this takes only records marked deleted; the other bookmarks stay.
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
