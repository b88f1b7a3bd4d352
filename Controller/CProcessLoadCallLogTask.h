/*
 * Supplies the call log's Clear and Load; the base handles cancelling and completion.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadCallLogTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadCallLogTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

