/*
 * Declares the LINE chat loader, whose erase type selects the messages kept.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadLineTask : public CProcessLoadDataTask
{
public:
    CProcessLoadLineTask(Complete complete, ERASE_TYPE type);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

