/*
 * Erases the listed Viber threads, with the type choosing which driver call receives them.
 */
#include "CEraseViberDataTask.h"

#include "CCtrlEraseViberDataCallback.h"

CEraseViberDataTask::CEraseViberDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseViberDataCallback(complete));
    IViberManager* manager = CategoryManager(&IBackupDataManager::GetViberManager);
    if (!manager)
        return;
    // Both branches use the ids: other types go to EraseDeletedItems, so nothing here clears the
    // whole category.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<IViberSmsThread>(ids), callback)
                  : manager->EraseDeletedItems(ToItems<IViberSmsThread>(ids), callback));
}
