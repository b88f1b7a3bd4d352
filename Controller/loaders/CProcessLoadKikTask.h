/*
 * Declares the Kik loader, whose erase type selects which messages it keeps, and the newest-first
 * comparisons for chats and messages.
 */
#pragma once

#include "CProcessLoadDataTask.h"

#include "MessageRecords.h"

class CProcessLoadKikTask : public CProcessLoadDataTask
{
public:
    CProcessLoadKikTask(Complete complete, ERASE_TYPE type);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

bool CompareKikOutByDate(const KIK_SMS& a, const KIK_SMS& b);
bool CompareKikInByDate(const KIK_SMS_INFO& a, const KIK_SMS_INFO& b);
