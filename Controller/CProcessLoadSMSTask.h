/*
 * Relies on CProcessLoadDataTask for the run and its completion.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadSMSTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadSMSTask(Complete complete);
};
