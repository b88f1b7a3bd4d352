/*
 * Copies a backup's bookmarks into the shared store. The base class runs Clear and then Load,
 * which fills a list of its own from the manager's items and publishes it whole. Records of the
 * unwanted deleted state are left out when an erase type was given.
 */
#include "CProcessLoadBookMarkTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

CProcessLoadBookMarkTask::CProcessLoadBookMarkTask(Complete complete, std::optional<ERASE_TYPE> keep)
    : CProcessLoadDataTask("CProcessLoadBookMarkTask", complete)
{
    m_oRecordType = keep;
}

void CProcessLoadBookMarkTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLBookmark.clear(); });
}

bool CProcessLoadBookMarkTask::Load(IBackupDataManager* backup)
{
    IBookmarkManager* manager = OpenCategory(backup, &IBackupDataManager::GetBookmarkManager);
    if (!manager)
        return true;
    QList<BOOKMARK> bookmarks;
    // Walk cannot stop early when checkCancel is false, so its result needs no test.
    Walk(manager->GetCount(), false, [&](int i) {
        const CBookmark* item = manager->GetItem(i);
        if (!item || !KeepRecord(item->nIsDeleted != 0))
            return;
        BOOKMARK bookmark;
        bookmark.strTitle = Text(item->strTitle);
        bookmark.strUrl = Text(item->strUrl);
        bookmark.bIsDeleted = item->nIsDeleted != 0;
        bookmarks.append(bookmark);
    });
    CGlobalData::Publish(&CGlobalData::m_obLBookmark, bookmarks);
    return true;
}
