/*
 * Bookmark load; the type is optional and defaults to none.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadBookMarkDataTask : public CLoadDataTask
{
public:
    explicit CLoadBookMarkDataTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);
};
