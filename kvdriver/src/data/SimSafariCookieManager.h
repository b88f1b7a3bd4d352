#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct SafariCookieManagerTraits
{
    using Item = CCookieContent;
    using Record = CookieRec;
    using Part = NoAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.safariCookies; }
    static Category<Record>& records(DataModel& m) { return m.safariCookies; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString&)
    {
        auto* cookie = items.keep(std::make_unique<CCookieContent>());
        cookie->nSize = r.size;
        cookie->dCreateTime = r.created;
        cookie->dExpireTime = r.expires;
        cookie->strDomain = r.domain;
        cookie->strPath = r.path;
        cookie->strName = r.name;
        return cookie;
    }
};

// Safari cookies of the backup.
class SimSafariCookieManager : public ISafariCookieManager, public RecordStore<SafariCookieManagerTraits>
{
public:
    explicit SimSafariCookieManager(SimDevice* device) : RecordStore<SafariCookieManagerTraits>(device, QStringLiteral("safariCookies")) {}
    virtual ~SimSafariCookieManager() = default;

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
