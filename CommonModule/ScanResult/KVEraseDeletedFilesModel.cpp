/*
 * Sets up the shared scan model with the texts for deleted files and keeps a pointer to the latest
 * instance, which is null before construction and after that instance is destroyed.
 */
#include "KVEraseDeletedFilesModel.h"

#include "MainView.h"

KVEraseDeletedFilesModel* KVEraseDeletedFilesModel::s_pInstance = nullptr;

KVEraseDeletedFilesModel::KVEraseDeletedFilesModel(QWidget* parent)
    : KVEraseScanModel(eEraseDeletedDataModel,
                       {tr("Erase Deleted Files "), tr("Erase deleted files outright and your secrets are gone forever.")},
                       parent)
{
    s_pInstance = this;
}

KVEraseDeletedFilesModel::~KVEraseDeletedFilesModel()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

KVEraseDeletedFilesModel* KVEraseDeletedFilesModel::GetInstance()
{
    return s_pInstance;
}
