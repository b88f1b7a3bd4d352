/*
 * Declares the loader for voice memos, which can be told to keep one record type.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadVoiceMemosTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadVoiceMemosTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

