/*
 * Erases WhatsApp threads: the private type takes the listed ones, any other type clears the
 * category.
 */
#include "CEraseWhatsAppDataTask.h"

#include "CCtrlEraseWhatsAppDataCallback.h"

CEraseWhatsAppDataTask::CEraseWhatsAppDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseWhatsAppDataCallback(complete));
    IWhatsAppManager* manager = CategoryManager(&IBackupDataManager::GetWhatsAppManager);
    if (!manager)
        return;
    // Ids must address IWhatsAppSmsThread items; attachment ids need the attachment task.
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<IWhatsAppSmsThread>(ids), callback)
                  : manager->EraseAll(callback));
}
