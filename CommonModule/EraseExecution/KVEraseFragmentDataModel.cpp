#include "KVEraseFragmentDataModel.h"

#include "DeviceRestartView.h"
#include "EraseSafeConfirm.h"
#include "KVFragmentAppView.h"
#include "MainView.h"

KVEraseFragmentDataModel* KVEraseFragmentDataModel::s_pInstance = nullptr;

KVEraseFragmentDataModel::KVEraseFragmentDataModel(QWidget* parent)
    : KVModel(parent)
    , m_pFragmentAppView(new KVFragmentAppView(this))
    , m_pEraseSafeConfirm(new EraseSafeConfirm(eEraseFragmentDataModel, this))
    , m_pRestartView(new DeviceRestartView(DeviceRestartView::eRestart, this))
{
    for (int page = 0; page < 10; ++page) {
        switch (page) {
        case 2: AddWidget(page, m_pFragmentAppView); break;
        case 3: AddWidget(page, m_pEraseSafeConfirm); break;
        case 5: AddWidget(page, m_pRestartView); break;
        default: AddWidget(page, new CCustomWidget(this)); break;
        }
    }
    s_pInstance = this;
}

KVEraseFragmentDataModel::~KVEraseFragmentDataModel()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

KVEraseFragmentDataModel* KVEraseFragmentDataModel::GetInstance()
{
    return s_pInstance;
}

void KVEraseFragmentDataModel::FragmentDataGetDeviceInfo()
{
    // The start page has no device panel yet.
}
