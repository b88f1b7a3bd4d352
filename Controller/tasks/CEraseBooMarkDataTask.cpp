/*
 * Erases every bookmark through the bookmark manager; when there is no manager, the task is left
 * without a driver task.
 */
#include "CEraseBooMarkDataTask.h"

#include "CCtrlEraseBookMarkDataCallback.h"

CEraseBooMarkDataTask::CEraseBooMarkDataTask(Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseBookMarkDataCallback(complete));
    IBookmarkManager* manager = CategoryManager(&IBackupDataManager::GetBookmarkManager);
    if (!manager)
        return;
    BindITask(manager->EraseAll(callback));
}
