/*
 * Declares the loader of notes and attachments; it takes no deleted-state filter.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadNoteTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadNoteTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

