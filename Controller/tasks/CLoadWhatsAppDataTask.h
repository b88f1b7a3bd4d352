/*
 * WhatsApp load for the single type passed in.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadWhatsAppDataTask : public CLoadDataTask
{
public:
    CLoadWhatsAppDataTask(Complete complete, ERASE_TYPE type);
};
