/*
 * Declares the call log loader, optionally limited to one deleted state.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadCallLogTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadCallLogTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

