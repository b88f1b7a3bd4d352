/*
 * SMS load that takes no erase type.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadSMSDataTask : public CLoadDataTask
{
public:
    explicit CLoadSMSDataTask(Complete complete);
};
