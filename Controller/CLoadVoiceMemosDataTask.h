/*
 * A CLoadDataTask for voice memos; its constructor chooses the loader.
 */
#pragma once

#include "CLoadDataTask.h"

class CLoadVoiceMemosDataTask : public CLoadDataTask
{
public:
    explicit CLoadVoiceMemosDataTask(Complete complete);
};
