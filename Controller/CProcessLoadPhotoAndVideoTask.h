/*
 * Fills in Clear and Load; a false from Load keeps the completion from running.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadPhotoAndVideoTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadPhotoAndVideoTask(Complete complete);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

