/*
 * Photo and video load; the type may be left out.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadPhotoAndVideoDataTask : public CLoadDataTask
{
public:
    explicit CLoadPhotoAndVideoDataTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);
};
