/*
 * Line thread erase, by id or whole depending on type.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseLineDataTask : public CEraseDataTask
{
public:
    CEraseLineDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
