#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadVoiceMemosTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadVoiceMemosTask(Complete complete);
};
