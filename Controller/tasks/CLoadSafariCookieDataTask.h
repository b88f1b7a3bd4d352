/*
 * Safari cookie load, without a choice of type.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadSafariCookieDataTask : public CLoadDataTask
{
public:
    explicit CLoadSafariCookieDataTask(Complete complete);
};
