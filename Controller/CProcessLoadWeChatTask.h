/*
 * Declares the WeChat loader: Clear frees the last load, Load builds the next.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadWeChatTask : public CProcessLoadDataTask
{
public:
    CProcessLoadWeChatTask(Complete complete, ERASE_TYPE type);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

