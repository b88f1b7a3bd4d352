/*
 * Line load for a type the caller must supply.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadLineDataTask : public CLoadDataTask
{
public:
    CLoadLineDataTask(Complete complete, ERASE_TYPE type);
};
