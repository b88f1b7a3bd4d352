/*
 * Note erase, by id or whole depending on the type.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseNoteDataTask : public CEraseDataTask
{
public:
    CEraseNoteDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
