/*
 * Erases WhatsApp attachments: the private type passes the listed ones to EraseAttachments.
 */
#include "CEraseWhatsAppAttachmentDataTask.h"

#include "CCtrlEraseWhatsAppAttachmentDataCallback.h"

CEraseWhatsAppAttachmentDataTask::CEraseWhatsAppAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseWhatsAppAttachmentDataCallback(complete));
    IWhatsAppManager* manager = CategoryManager(&IBackupDataManager::GetWhatsAppManager);
    if (!manager)
        return;
    // Any other type ignores the ids and calls the same EraseAll as CEraseWhatsAppDataTask.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseAttachments(ToItems<CWhatsAppAttachment>(ids), callback)
                  : manager->EraseAll(callback));
}
