/*
 * Implements emptying and reading for voice memos; the base decides when each one runs.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadVoiceMemosTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadVoiceMemosTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

