/*
 * Declares the loader that fills the store's Safari cache list from a backup.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadSafariCacheTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadSafariCacheTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

