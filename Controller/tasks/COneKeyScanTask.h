#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

#include <QString>

// Scans the current device for one kind of the one-click scan.
class COneKeyScanTask : public CTask
{
public:
    COneKeyScanTask(void (*respond)(int kind, int count), ONE_KEY_TASK_FLAG kind,
                    void (*process)(QString name, long long size, void* view), void* view);
};
