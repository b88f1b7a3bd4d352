/*
 * Erases note attachments: the private type passes the listed ones to EraseAttachments.
 */
#include "CEraseNoteAttachmentTask.h"

#include "CCtrlEraseNoteAttachmentCallback.h"

CEraseNoteAttachmentTask::CEraseNoteAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseNoteAttachmentCallback(complete));
    INoteManager* manager = CategoryManager(&IBackupDataManager::GetNoteManager);
    if (!manager)
        return;
    // Any other type ignores the ids and calls the same EraseAll as CEraseNoteDataTask.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseAttachments(ToItems<NoteAttachment>(ids), callback)
                  : manager->EraseAll(callback));
}
