/*
 * Viber thread erase that needs ids for both types.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseViberDataTask : public CEraseDataTask
{
public:
    CEraseViberDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
