#pragma once

#include "KVEraseScanModel.h"

// The Erase Deleted Files feature (model 2 of the main window).
class KVEraseDeletedFilesModel : public KVEraseScanModel
{
    Q_OBJECT

public:
    explicit KVEraseDeletedFilesModel(QWidget* parent = nullptr);
    ~KVEraseDeletedFilesModel() override;

    static KVEraseDeletedFilesModel* GetInstance();

private:
    static KVEraseDeletedFilesModel* s_pInstance;
};
