#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadCallLogTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadCallLogTask(Complete complete);
};
