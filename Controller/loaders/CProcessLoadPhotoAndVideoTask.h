/*
 * Declares the photo and video loader, optionally limited to one deleted state.
 */
#pragma once

#include "CProcessLoadDataTask.h"

class CProcessLoadPhotoAndVideoTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadPhotoAndVideoTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

