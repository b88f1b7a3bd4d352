#pragma once

#include "CProcessLoadDataTask.h"
#include "MessageRecords.h"

#include <QList>

#include <memory>

class CProcessLoadWeChatTask : public CProcessLoadDataTask
{
public:
    CProcessLoadWeChatTask(Complete complete, ERASE_TYPE type);

    void ProcessTask() override;

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;

private:
    // Frees, on the GUI thread, the accounts Clear took out of the store.
    void FreePrevious();

    // The previous load's accounts, taken out of the store and not yet
    // freed; the list is touched on the GUI thread only.
    std::shared_ptr<QList<WeChatAccount>> m_pPrevious;
};
