/*
 * Copies the driver's Safari cookies into the global store. Load turns the creation and expiry
 * times from doubles into whole seconds, formats both as text, has the list ordered with the
 * creation time as key, and then publishes it. Clear empties that list.
 */
#include "CProcessLoadSafariCookieTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

#include <cmath>

namespace {
// Seconds since 2001 as a double: truncated toward zero, 0 when out of range.
qint64 Seconds(double value)
{
    value = std::trunc(value);
    // The limit lies below the qint64 maximum of about 9.22e18, so the cast that follows is
    // defined; NaN and infinity also end here.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return qint64(value);
}
} // namespace

CProcessLoadSafariCookieTask::CProcessLoadSafariCookieTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadSafariCookieTask", complete)
{
}

void CProcessLoadSafariCookieTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLSafariCookie.clear(); });
}

bool CProcessLoadSafariCookieTask::Load(IBackupDataManager* backup)
{
    ISafariCookieManager* manager = OpenCategory(backup, &IBackupDataManager::GetSafariCookieManager);
    if (!manager)
        return true;
    const QString pattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    QList<STSafariCookieData> cookies;
    Walk(manager->GetCount(), false, [&](int i) {
        const CCookieContent* item = manager->GetItem(i);
        if (!item)
            return;
        STSafariCookieData cookie;
        cookie.nID = quint64(reinterpret_cast<quintptr>(item));
        cookie.nSize = item->nSize;
        cookie.strDomain = Text(item->strDomain);
        cookie.strPath = Text(item->strPath);
        cookie.strName = Text(item->strName);
        const qint64 created = Seconds(item->dCreateTime);
        // The low 32 bits go into an int, so 3000000000 is stored as -1294967296; the ordering key
        // below casts back to quint32 to recover it.
        cookie.nTime = int(quint32(quint64(created)));
        cookie.strCreateDate = DateText(quint32(quint64(created)), pattern);
        cookie.strExpireDate = DateText(quint32(quint64(Seconds(item->dExpireTime))), pattern);
        cookies.append(cookie);
    });
    OrderAsInserted(cookies, [](const STSafariCookieData& cookie) { return quint32(cookie.nTime); });
    CGlobalData::Publish(&CGlobalData::m_obLSafariCookie, cookies);
    return true;
}
