/*
 * Erases Line message threads: the private type takes the listed ones, any other type takes them
 * all.
 */
#include "CEraseLineDataTask.h"

#include "CCtrlEraseLineDataCallback.h"

CEraseLineDataTask::CEraseLineDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseLineDataCallback(complete));
    ILineManager* manager = CategoryManager(&IBackupDataManager::GetLineManager);
    if (!manager)
        return;
    // Ids are cast unchecked, so each must address an ILineSmsThread.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<ILineSmsThread>(ids), callback)
                  : manager->EraseAll(callback));
}
