/*
 * Safari cache load, configured only by its completion function.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadSafariCacheDataTask : public CLoadDataTask
{
public:
    explicit CLoadSafariCacheDataTask(Complete complete);
};
