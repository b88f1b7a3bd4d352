/*
 * Viber load, where the type is a required argument.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadViberDataTask : public CLoadDataTask
{
public:
    CLoadViberDataTask(Complete complete, ERASE_TYPE type);
};
