/*
 * Overrides Clear and Load, which the base's ProcessTask calls in that order.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadBookMarkTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadBookMarkTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

