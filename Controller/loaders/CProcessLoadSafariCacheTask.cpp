/*
 * Loads the driver's Safari cache groups into the global store. Load walks the groups, copies them
 * with their cached items into Qt records, and publishes the list in one step, so a walk that ends
 * early publishes nothing. Clear empties the same list.
 */
#include "CProcessLoadSafariCacheTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

CProcessLoadSafariCacheTask::CProcessLoadSafariCacheTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadSafariCacheTask", complete)
{
}

void CProcessLoadSafariCacheTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLSafariCache.clear(); });
}

bool CProcessLoadSafariCacheTask::Load(IBackupDataManager* backup)
{
    ISafariCacheManager* manager = OpenCategory(backup, &IBackupDataManager::GetSafariCacheManager);
    if (!manager)
        return true;
    QList<STSafariCacheSession> groups;
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        const CacheGroupsModel* item = manager->GetItem(i);
        if (!item)
            return;
        STSafariCacheSession group;
        group.nID = quint64(reinterpret_cast<quintptr>(item));
        group.nValue1 = item->nValue1;
        group.nValue2 = item->nValue2;
        group.nSize = item->nSize;
        group.strTitle = Text(item->strSite);
        for (const CacheItemModel* cached : item->vItems) {
            if (!cached)
                continue;
            STCacheData data;
            data.nSize = cached->nSize;
            // The cast below reads wchar_t storage as 32-bit code points, so a platform with
            // 16-bit wchar_t has to fail here at build time instead of yielding garbled names.
            static_assert(sizeof(wchar_t) == 4, "cache names are 32-bit characters");
            data.strName = QString::fromUcs4(reinterpret_cast<const uint*>(cached->strName.data()), int(cached->strName.size()));
            group.obLCacheData.append(data);
        }
        groups.append(group);
    });
    if (!complete)
        return false;
    CGlobalData::Publish(&CGlobalData::m_obLSafariCache, groups);
    return true;
}
