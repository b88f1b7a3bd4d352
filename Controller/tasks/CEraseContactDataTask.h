/*
 * Contact erase for the whole category, with no item selection.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseContactDataTask : public CEraseDataTask
{
public:
    CEraseContactDataTask(Complete complete);
};
