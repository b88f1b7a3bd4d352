/*
 * Calendar load that can be given one type, or none.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadCallendarDataTask : public CLoadDataTask
{
public:
    explicit CLoadCallendarDataTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);
};
