#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadSafariHistoryTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadSafariHistoryTask(Complete complete);
};
