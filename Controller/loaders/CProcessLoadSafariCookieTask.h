/*
 * Declares the loader that fills the store's Safari cookie list from a backup.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadSafariCookieTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadSafariCookieTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

