/*
 * Erases notes: the private type removes the listed ones, any other type clears the category.
 */
#include "CEraseNoteDataTask.h"

#include "CCtrlEraseNoteDataCallback.h"

CEraseNoteDataTask::CEraseNoteDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseNoteDataCallback(complete));
    INoteManager* manager = CategoryManager(&IBackupDataManager::GetNoteManager);
    if (!manager)
        return;
    // Ids must address CMemo items; attachment ids belong to CEraseNoteAttachmentTask.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<CMemo>(ids), callback)
                  : manager->EraseAll(callback));
}
