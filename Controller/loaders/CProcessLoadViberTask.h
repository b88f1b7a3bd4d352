/*
 * Declares the loader for Viber chats and the newest-first comparisons for chats and messages,
 * which other code can call too.
 */
#pragma once

#include "CProcessLoadDataTask.h"

#include "MessageRecords.h"

class CProcessLoadViberTask : public CProcessLoadDataTask
{
public:
    CProcessLoadViberTask(Complete complete, ERASE_TYPE type);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

bool CompareViberOutByDate(const VIBER_SMS& a, const VIBER_SMS& b);
bool CompareViberInByDate(const VIBER_SMS_INFO& a, const VIBER_SMS_INFO& b);
