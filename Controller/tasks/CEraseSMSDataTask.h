/*
 * SMS thread erase; attachments are handled by a separate task.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseSMSDataTask : public CEraseDataTask
{
public:
    CEraseSMSDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
