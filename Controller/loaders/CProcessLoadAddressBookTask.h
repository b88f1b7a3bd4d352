#pragma once

#include "CProcessLoadDataTask.h"

// The contacts of the backup, read once per backup. Its result goes to the
// address book of CGlobalData, which is marked loaded only when the load
// was complete.
class CProcessLoadAddressBookTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadAddressBookTask(Complete complete);

    void ProcessTask() override;

    // Runs the contact load on the spot, as part of the caller's run (or of
    // the current one without a caller), unless this backup's contacts are
    // there; false when it was cancelled.
    static bool LoadOnce(const CProcessLoadDataTask* caller = nullptr);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};
