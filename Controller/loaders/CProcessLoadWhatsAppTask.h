/*
 * Declares the loader for WhatsApp chats and attachments, along with the newest-first comparisons
 * for chats and for single messages.
 */
#pragma once

#include "CProcessLoadDataTask.h"

#include "MessageRecords.h"

class CProcessLoadWhatsAppTask : public CProcessLoadDataTask
{
public:
    CProcessLoadWhatsAppTask(Complete complete, ERASE_TYPE type);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

bool CompareWhatsAppOutByDate(const OTHER_APP& a, const OTHER_APP& b);
bool CompareWhatsAppInByDate(const OTHER_APP_INFO& a, const OTHER_APP_INFO& b);
