#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

// One pass of filling the free space of the current device.
class CFillDataTask : public CTask
{
public:
    explicit CFillDataTask(void (*complete)(int notify, int param));
};
