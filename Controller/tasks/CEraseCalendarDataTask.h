/*
 * Calendar erase whose type decides whether the ids are used.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseCalendarDataTask : public CEraseDataTask
{
public:
    CEraseCalendarDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
