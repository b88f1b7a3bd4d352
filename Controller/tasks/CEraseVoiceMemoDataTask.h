/*
 * Voice memo erase for the whole category, without a selection.
 */
#pragma once

#include "CEraseDataTask.h"

class CEraseVoiceMemoDataTask : public CEraseDataTask
{
public:
    CEraseVoiceMemoDataTask(Complete complete);
};
