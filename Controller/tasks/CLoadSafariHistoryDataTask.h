/*
 * Safari history load; the type defaults to std::nullopt.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadSafariHistoryDataTask : public CLoadDataTask
{
public:
    explicit CLoadSafariHistoryDataTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);
};
