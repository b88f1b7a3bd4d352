/*
 * Erases Safari history: the private type removes the listed entries, any other type removes the
 * whole history.
 */
#include "CEraseSafariHistoryDataTask.h"

#include "CCtrlEraseSafariHistoryDataCallback.h"

CEraseSafariHistoryDataTask::CEraseSafariHistoryDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseSafariHistoryDataCallback(complete));
    ISafariHistoryManager* manager = CategoryManager(&IBackupDataManager::GetSafariHistoryManager);
    if (!manager)
        return;
    // Ids must address CSarfarHistory items that still exist when the driver reads them.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<CSarfarHistory>(ids), callback)
                  : manager->EraseAll(callback));
}
