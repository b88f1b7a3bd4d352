/*
 * Erases Safari cache data: the private type removes the listed groups, any other type clears the
 * whole cache.
 */
#include "CEraseSafariCacheDataTask.h"

#include "CCtrlEraseSafariCacheDataCallback.h"

CEraseSafariCacheDataTask::CEraseSafariCacheDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseSafariCacheDataCallback(complete));
    ISafariCacheManager* manager = CategoryManager(&IBackupDataManager::GetSafariCacheManager);
    if (!manager)
        return;
    // Ids must address CacheGroupsModel items, so one id covers a group.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<CacheGroupsModel>(ids), callback)
                  : manager->EraseAll(callback));
}
