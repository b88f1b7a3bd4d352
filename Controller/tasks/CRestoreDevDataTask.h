#pragma once

#include "CTask.h"
#include "CtrlTypes.h"

#include <QtGlobal>

// Restores the backup to the current device (RESTORE_TYPE); run is the
// controller's number of this restore.
class CRestoreDevDataTask : public CTask
{
public:
    CRestoreDevDataTask(int restoreType, quint64 run, void (*complete)(int notify, int param));
};
