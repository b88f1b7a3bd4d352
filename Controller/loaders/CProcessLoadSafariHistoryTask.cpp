/*
 * Copies the driver's Safari history into the global store. Load leaves out entries that have
 * neither a title nor a URL and those KeepRecord rejects for their deleted state, then publishes
 * the rest in the order the walk delivered them.
 */
#include "CProcessLoadSafariHistoryTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

CProcessLoadSafariHistoryTask::CProcessLoadSafariHistoryTask(Complete complete, std::optional<ERASE_TYPE> keep)
    : CProcessLoadDataTask("CProcessLoadSafariHistoryTask", complete)
{
    // Assigned here because the base constructor is given only the name and the callback; nullopt
    // means the caller named no type.
    m_oRecordType = keep;
}

void CProcessLoadSafariHistoryTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLSafariHistory.clear(); });
}

bool CProcessLoadSafariHistoryTask::Load(IBackupDataManager* backup)
{
    ISafariHistoryManager* manager = OpenCategory(backup, &IBackupDataManager::GetSafariHistoryManager);
    if (!manager)
        return true;
    QList<STSafariHistoryData> entries;
    Walk(manager->GetCount(), false, [&](int i) {
        const CSarfarHistory* item = manager->GetItem(i);
        if (!item || (item->strTitle.empty() && item->strUrl.empty()) || !KeepRecord(item->nIsDeleted != 0))
            return;
        STSafariHistoryData entry;
        entry.nID = quint64(reinterpret_cast<quintptr>(item));
        entry.strTitle = Text(item->strTitle);
        entry.strUrl = Text(item->strUrl);
        entry.bIsDeleted = item->nIsDeleted != 0;
        entries.append(entry);
    });
    CGlobalData::Publish(&CGlobalData::m_obLSafariHistory, entries);
    return true;
}
