/*
 * Erases call log entries: the listed ones for the private type, the whole log for any other type.
 */
#include "CEraseCallLogDataTask.h"

#include "CCtrlEraseCallLogDataCallback.h"

CEraseCallLogDataTask::CEraseCallLogDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseCallLogDataCallback(complete));
    ICallLogManager* manager = CategoryManager(&IBackupDataManager::GetCallLogManager);
    if (!manager)
        return;
    // An empty id list still reaches EraseItems as an empty vector.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<CCalllog>(ids), callback)
                  : manager->EraseAll(callback));
}
