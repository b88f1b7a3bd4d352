#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

// Restores the backup to the current device (RESTORE_TYPE).
class CRestoreDevDataTask : public CTask
{
public:
    CRestoreDevDataTask(int restoreType, void (*complete)(int notify, int param));
};
