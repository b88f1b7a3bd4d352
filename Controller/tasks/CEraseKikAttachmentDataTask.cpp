/*
 * Erases Kik attachments: the private type passes the listed ones to EraseAttachments.
 */
#include "CEraseKikAttachmentDataTask.h"

#include "CCtrlEraseKikAttachmentDataCallback.h"

CEraseKikAttachmentDataTask::CEraseKikAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseKikAttachmentDataCallback(complete));
    IKikManager* manager = CategoryManager(&IBackupDataManager::GetKikManager);
    if (!manager)
        return;
    // Any other type ignores the ids and calls the same EraseAll as CEraseKikDataTask.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseAttachments(ToItems<CKikAttachment>(ids), callback)
                  : manager->EraseAll(callback));
}
