/*
 * Erases all contacts through the contact manager; if none is available, the constructor returns
 * with no driver task bound.
 */
#include "CEraseContactDataTask.h"

#include "CCtrlEraseContactDataCallback.h"

CEraseContactDataTask::CEraseContactDataTask(Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseContactDataCallback(complete));
    IContactManager* manager = CategoryManager(&IBackupDataManager::GetContactManager);
    if (!manager)
        return;
    BindITask(manager->EraseAll(callback));
}
