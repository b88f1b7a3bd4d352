/*
 * Call log load; leaving out the type passes std::nullopt.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadCallLogDataTask : public CLoadDataTask
{
public:
    explicit CLoadCallLogDataTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);
};
