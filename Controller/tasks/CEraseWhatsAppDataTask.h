/*
 * WhatsApp thread erase, by id or whole depending on type.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseWhatsAppDataTask : public CEraseDataTask
{
public:
    CEraseWhatsAppDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
