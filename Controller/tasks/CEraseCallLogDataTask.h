/*
 * Call log erase, by id or whole depending on type.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseCallLogDataTask : public CEraseDataTask
{
public:
    CEraseCallLogDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
