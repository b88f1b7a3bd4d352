/*
 * Erases SMS threads: the listed ones for the private type, all of them for any other type.
 */
#include "CEraseSMSDataTask.h"

#include "CCtrlEraseSMSDataCallback.h"

CEraseSMSDataTask::CEraseSMSDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseSMSDataCallback(complete));
    ISmsManager* manager = CategoryManager(&IBackupDataManager::GetSmsManager);
    if (!manager)
        return;
    // Each id stands for a whole ISmsThread, not a single message.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<ISmsThread>(ids), callback)
                  : manager->EraseAll(callback));
}
