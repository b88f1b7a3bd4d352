#pragma once

#include "CProcessTask.h"
#include "CtrlTypes.h"

class IPhoneScrubkit;

// The run every backup-data loader shares: the cancel and device checks,
// the category's own load, and the completion unless cancelled.
class CProcessLoadDataTask : public CProcessTask
{
public:
    using Complete = void (*)();

    CProcessLoadDataTask(const char* className, Complete complete, ERASE_TYPE type = eEraseTypePrivate);

    void ProcessTask() override;

protected:
    // Reads the category into CGlobalData; false when the completion must
    // not follow (cancelled, or the category is missing).
    virtual bool Load(IPhoneScrubkit* device);

    Complete m_pfnComplete;
    ERASE_TYPE m_eEraseType;

private:
    const char* m_pszClassName;
};
