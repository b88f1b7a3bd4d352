/*
 * A CLoadDataTask for the call log, constructed from just a completion callback.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadCallLogDataTask : public CLoadDataTask
{
public:
    explicit CLoadCallLogDataTask(Complete complete);
};
