/*
 * Takes over the base's load run, adding a constructor.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadCallendarTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadCallendarTask(Complete complete);
};
