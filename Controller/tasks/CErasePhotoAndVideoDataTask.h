/*
 * Photo and video erase, driven by the ids alone.
 */
#pragma once

#include "CEraseDataTask.h"

class CErasePhotoAndVideoDataTask : public CEraseDataTask
{
public:
    CErasePhotoAndVideoDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete);
};
