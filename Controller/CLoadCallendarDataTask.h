/*
 * A CLoadDataTask whose constructor binds CProcessLoadCallendarTask as its loader.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadCallendarDataTask : public CLoadDataTask
{
public:
    explicit CLoadCallendarDataTask(Complete complete);
};
