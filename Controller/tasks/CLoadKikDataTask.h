/*
 * Kik load; the caller has to name the type.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadKikDataTask : public CLoadDataTask
{
public:
    CLoadKikDataTask(Complete complete, ERASE_TYPE type);
};
