/*
 * Erases Safari cookies: the private type removes the listed ones, any other type removes all and
 * ignores the ids.
 */
#include "CEraseSafariCookieDataTask.h"

#include "CCtrlEraseSafariCookieDataCallback.h"

CEraseSafariCookieDataTask::CEraseSafariCookieDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseSafariCookieDataCallback(complete));
    ISafariCookieManager* manager = CategoryManager(&IBackupDataManager::GetSafariCookieManager);
    if (!manager)
        return;
    // Ids must address CCookieContent items that are still alive.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<CCookieContent>(ids), callback)
                  : manager->EraseAll(callback));
}
