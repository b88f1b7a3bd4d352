/*
 * A CLoadDataTask that differs from its siblings in the loader bound.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadPhotoAndVideoDataTask : public CLoadDataTask
{
public:
    explicit CLoadPhotoAndVideoDataTask(Complete complete);
};
