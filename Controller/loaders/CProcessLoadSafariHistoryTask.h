/*
 * Declares the loader for Safari history, which can be told to keep one record type.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadSafariHistoryTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadSafariHistoryTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

