#pragma once

#include "CProcessTask.h"

// Runs the one driver operation it was handed.
class CProcessUniversalTask : public CProcessTask
{
public:
    void ProcessTask() override;
};
