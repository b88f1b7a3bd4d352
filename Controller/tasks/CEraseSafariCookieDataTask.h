/*
 * Safari cookie erase, by id or whole depending on type.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseSafariCookieDataTask : public CEraseDataTask
{
public:
    CEraseSafariCookieDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
