/*
 * Presents the Safari cookies in the device's data as one item per record. The traits only choose
 * the list and copy fields, and the list manager builds the interface on top of them.
 */
#pragma once

#include "RecordData.h"
#include "RecordListManager.h"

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
        // The live list owns the cookie and the caller gets a borrowed pointer. Cookies have no
        // parts and no local files, so the other arguments go unused.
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
class SimSafariCookieManager final : public RecordListManager<ISafariCookieManager, SafariCookieManagerTraits>
{
public:
    explicit SimSafariCookieManager(SimDevice* device) : RecordListManager(device, QStringLiteral("safariCookies")) {}
};
} // namespace kvsim
