/*
 * Takes the erase type from the caller, without a default.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadWhatsAppTask : public CProcessLoadDataTask
{
public:
    CProcessLoadWhatsAppTask(Complete complete, ERASE_TYPE type);
};
