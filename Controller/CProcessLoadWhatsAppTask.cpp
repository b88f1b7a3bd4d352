/*
 * Forwards completion and erase type; the base does the rest.
 */
#include "CProcessLoadWhatsAppTask.h"

CProcessLoadWhatsAppTask::CProcessLoadWhatsAppTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadWhatsAppTask", complete, type)
{
}
