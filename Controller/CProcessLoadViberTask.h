/*
 * Needs an explicit erase type, unlike loaders with the default.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadViberTask : public CProcessLoadDataTask
{
public:
    CProcessLoadViberTask(Complete complete, ERASE_TYPE type);
};
