/*
 * WhatsApp attachment erase, using the same manager as the thread erase.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseWhatsAppAttachmentDataTask : public CEraseDataTask
{
public:
    CEraseWhatsAppAttachmentDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
