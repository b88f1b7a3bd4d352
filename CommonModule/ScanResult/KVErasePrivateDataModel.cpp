/*
 * Sets up the shared scan model with the texts for private data and publishes the latest instance
 * through a static pointer.
 */
#include "KVErasePrivateDataModel.h"
#include "LogCategories.h"

#include "MainView.h"

#include <QDebug>

KVErasePrivateDataModel* KVErasePrivateDataModel::s_pInstance = nullptr;

KVErasePrivateDataModel::KVErasePrivateDataModel(QWidget* parent)
    : KVEraseScanModel(eErasePrivateDataModel,
                       {tr("Erase Private Data "), tr("Erase paivate data securely and don't worry about security breaches.")},
                       parent)
{
    s_pInstance = this;
}

KVErasePrivateDataModel::~KVErasePrivateDataModel()
{
    // An older instance going away must not clear the pointer of a newer one.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

KVErasePrivateDataModel* KVErasePrivateDataModel::GetInstance()
{
    // Callers still get null here; the log line is the only sign.
    if (!s_pInstance)
        qCDebug(lcCommon) << "has not init privatemodel";
    return s_pInstance;
}
