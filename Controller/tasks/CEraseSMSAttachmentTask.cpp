/*
 * Erases message attachments: the private type passes the listed ones to EraseAttachments.
 */
#include "CEraseSMSAttachmentTask.h"

#include "CCtrlEraseSMSAttachmentCallback.h"

CEraseSMSAttachmentTask::CEraseSMSAttachmentTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseSMSAttachmentCallback(complete));
    ISmsManager* manager = CategoryManager(&IBackupDataManager::GetSmsManager);
    if (!manager)
        return;
    // Any other type ignores the ids and calls the same EraseAll as CEraseSMSDataTask.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseAttachments(ToItems<SMSAttachment>(ids), callback)
                  : manager->EraseAll(callback));
}
