/*
 * Erases Kik message threads: the listed ones for the private type, everything for any other type.
 */
#include "CEraseKikDataTask.h"

#include "CCtrlEraseKikDataCallback.h"

CEraseKikDataTask::CEraseKikDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseKikDataCallback(complete));
    IKikManager* manager = CategoryManager(&IBackupDataManager::GetKikManager);
    if (!manager)
        return;
    // Ids must be addresses of IKikSmsThread items, not of attachments.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<IKikSmsThread>(ids), callback)
                  : manager->EraseAll(callback));
}
