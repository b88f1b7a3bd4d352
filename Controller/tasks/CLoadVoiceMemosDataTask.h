/*
 * Voice memo load; callers may omit the type.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadVoiceMemosDataTask : public CLoadDataTask
{
public:
    explicit CLoadVoiceMemosDataTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);
};
