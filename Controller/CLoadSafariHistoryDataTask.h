/*
 * A CLoadDataTask tied to CProcessLoadSafariHistoryTask when it is constructed.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadSafariHistoryDataTask : public CLoadDataTask
{
public:
    explicit CLoadSafariHistoryDataTask(Complete complete);
};
