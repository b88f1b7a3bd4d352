#pragma once

#include "KVEraseScanModel.h"

// The Erase Private Data feature (model 3 of the main window).
class KVErasePrivateDataModel : public KVEraseScanModel
{
    Q_OBJECT

public:
    explicit KVErasePrivateDataModel(QWidget* parent = nullptr);
    ~KVErasePrivateDataModel() override;

    static KVErasePrivateDataModel* GetInstance();

private:
    static KVErasePrivateDataModel* s_pInstance;
};
