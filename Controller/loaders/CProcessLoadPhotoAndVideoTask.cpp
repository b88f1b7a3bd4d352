/*
 * Lists the backup's photos and videos that have a local copy, newest first, in the store. Load
 * reads the items through an out parameter, filters them by path and deleted state, then orders
 * and publishes the list unless a cancel stopped the walk.
 */
#include "CProcessLoadPhotoAndVideoTask.h"

#include "CGlobalData.h"
#include "DriverRecords.h"
#include "RecordData.h"

CProcessLoadPhotoAndVideoTask::CProcessLoadPhotoAndVideoTask(Complete complete, std::optional<ERASE_TYPE> keep)
    : CProcessLoadDataTask("CProcessLoadPhotoAndVideoTask", complete)
{
    m_oRecordType = keep;
}

void CProcessLoadPhotoAndVideoTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLPhotoInfo.clear(); });
}

bool CProcessLoadPhotoAndVideoTask::Load(IBackupDataManager* backup)
{
    IPhotoVideoManager* manager = OpenCategory(backup, &IBackupDataManager::GetPhotoVideoManager);
    if (!manager)
        return true;
    QList<PHOTO_INFO> photos;
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        // Reset for each index, so an item the manager does not fill in is seen as null and
        // skipped.
        CScanFileInfo* item = nullptr;
        manager->GetItem(&item, i);
        // Only photos with a local copy can be shown.
        if (!item || item->strLocalPath.empty() || !KeepRecord(item->nIsDeleted != 0))
            return;
        PHOTO_INFO photo;
        photo.strFilePath = Text(item->strLocalPath);
        photo.strFileName = Text(item->strFileName);
        photo.llFileSize = item->llFileSize;
        photo.bIsDeleted = item->nIsDeleted != 0;
        photo.nID = quint64(reinterpret_cast<quintptr>(item));
        photo.llTime = item->llTime;
        // The low 32 bits serve both the date text and the sort key, so the two agree; llTime
        // keeps the full value.
        photo.nTime = quint32(quint64(item->llTime));
        photo.nType = item->nFileType;
        photo.strDate = DateText(photo.nTime, QStringLiteral("yyyy-MM-dd"));
        photos.append(photo);
    });
    if (!complete)
        return false;
    // Of two photos with the same time, the one later in the driver's order comes first.
    OrderAsInserted(photos, [](const PHOTO_INFO& photo) { return photo.nTime; });
    CGlobalData::Publish(&CGlobalData::m_obLPhotoInfo, photos);
    return true;
}
