/*
 * Declares the bookmark load task, which adds only a constructor to CLoadDataTask.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadBookMarkDataTask : public CLoadDataTask
{
public:
    explicit CLoadBookMarkDataTask(Complete complete);
};
