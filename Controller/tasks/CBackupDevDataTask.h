#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

// Backs the current device up.
class CBackupDevDataTask : public CTask
{
public:
    explicit CBackupDevDataTask(void (*complete)(int notify, int param));
};
