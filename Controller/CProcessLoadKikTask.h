/*
 * The caller chooses between deleted and existing records through type.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadKikTask : public CProcessLoadDataTask
{
public:
    CProcessLoadKikTask(Complete complete, ERASE_TYPE type);
};
