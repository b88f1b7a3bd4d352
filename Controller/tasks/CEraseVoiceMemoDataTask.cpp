/*
 * Erases all voice memos through their manager; without a manager the constructor returns before
 * binding a driver task.
 */
#include "CEraseVoiceMemoDataTask.h"

#include "CCtrlEraseVoiceMemoDataCallback.h"

CEraseVoiceMemoDataTask::CEraseVoiceMemoDataTask(Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseVoiceMemoDataCallback(complete));
    IVoiceMemoManager* manager = CategoryManager(&IBackupDataManager::GetVoiceMemoManager);
    if (!manager)
        return;
    BindITask(manager->EraseAll(callback));
}
