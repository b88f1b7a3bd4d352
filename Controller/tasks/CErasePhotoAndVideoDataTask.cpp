/*
 * Erases the listed photos and videos, and has no path that erases the whole category.
 */
#include "CErasePhotoAndVideoDataTask.h"

#include "CCtrlErasePhotoAndVideoDataCallback.h"

CErasePhotoAndVideoDataTask::CErasePhotoAndVideoDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlErasePhotoAndVideoDataCallback(complete));
    IPhotoVideoManager* manager = CategoryManager(&IBackupDataManager::GetPhotoVideoManager);
    if (!manager)
        return;
    // Both types erase exactly the listed items.
    Q_UNUSED(type);
    // An empty id list is passed on as an empty vector; it does not mean "all".
    BindITask(manager->EraseItems(ToItems<CScanFileInfo>(ids), callback));
}
