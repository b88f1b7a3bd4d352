/*
 * Bookmark erase for the whole category, so it takes no ids.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseBooMarkDataTask : public CEraseDataTask
{
public:
    CEraseBooMarkDataTask(Complete complete);
};
