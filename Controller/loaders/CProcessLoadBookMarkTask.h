/*
 * Declares the loader of the store's bookmark list, optionally limited to one deleted state.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadBookMarkTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadBookMarkTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

