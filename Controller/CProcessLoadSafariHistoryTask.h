/*
 * Supplies the two category steps, Clear then Load, that the base's ProcessTask runs.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadSafariHistoryTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadSafariHistoryTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

