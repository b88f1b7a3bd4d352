#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

// One one-click clean (ONE_KEY_TASK_FLAG code): a junk or temporary-file
// clean, an app removal (item: the app record, copied by the driver), photo
// compression, or an export (and delete) of the checked large files or
// photos. A clean with nothing to do reports its end at once when it runs.
class COneKeyClearTask : public CTask
{
public:
    COneKeyClearTask(void (*complete)(int flag, int code, void* item), int code, void* item);
};
