#include "KVErasePrivateDataModel.h"

#include "MainView.h"

#include <QDebug>

KVErasePrivateDataModel* KVErasePrivateDataModel::s_pInstance = nullptr;

KVErasePrivateDataModel::KVErasePrivateDataModel(QWidget* parent)
    : KVEraseScanModel(eErasePrivateDataModel, parent)
{
    s_pInstance = this;
}

KVErasePrivateDataModel::~KVErasePrivateDataModel()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

KVErasePrivateDataModel* KVErasePrivateDataModel::GetInstance()
{
    if (!s_pInstance)
        qDebug() << "has not init privatemodel";
    return s_pInstance;
}
