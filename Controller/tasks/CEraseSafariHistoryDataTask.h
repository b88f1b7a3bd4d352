/*
 * Safari history erase, by id or whole depending on type.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseSafariHistoryDataTask : public CEraseDataTask
{
public:
    CEraseSafariHistoryDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
