/*
 * Binds the WhatsApp loader, forwarding the required type.
 */
#include "CLoadWhatsAppDataTask.h"

#include "CProcessLoadWhatsAppTask.h"

CLoadWhatsAppDataTask::CLoadWhatsAppDataTask(Complete complete, ERASE_TYPE type)
{
    BindLoader<CProcessLoadWhatsAppTask>(complete, type);
}
