/*
 * Declares the loader for SMS sessions and the two date comparisons, one for whole sessions, one
 * for single messages.
 */
#pragma once

#include "CProcessLoadDataTask.h"

#include "MessageRecords.h"

class CProcessLoadSMSTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadSMSTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

bool CompareMSGOutByDate(const SMS_SESSION& a, const SMS_SESSION& b);
bool CompareMSGInByDate(const SMS_MESSAGE& a, const SMS_MESSAGE& b);
