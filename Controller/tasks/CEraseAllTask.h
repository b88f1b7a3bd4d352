#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

// One phase (ERASE_TASK_FLAG 1, 2, 4 or 8) of Erase All Data.
class CEraseAllTask : public CTask
{
public:
    CEraseAllTask(void (*complete)(int phase, int notify), int phase);
};
