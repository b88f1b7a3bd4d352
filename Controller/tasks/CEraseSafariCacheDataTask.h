/*
 * Safari cache erase, by group or whole depending on type.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseSafariCacheDataTask : public CEraseDataTask
{
public:
    CEraseSafariCacheDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
