#include "KVEraseScanModel.h"

#include "CCustomWidget.h"
#include "DeviceRestartView.h"
#include "EraseSafeConfirm.h"
#include "KVScanResultView.h"

KVEraseScanModel::KVEraseScanModel(int modelIndex, QWidget* parent)
    : KVModel(parent)
    , m_pScanResultView(new KVScanResultView(this))
    , m_pEraseSafeConfirm(new EraseSafeConfirm(modelIndex, this))
    , m_pEraseStepView(new DeviceRestartView(modelIndex, DeviceRestartView::eErase, this))
    , m_pRestartView(new DeviceRestartView(modelIndex, DeviceRestartView::eRestart, this))
{
    for (int page = 0; page < 10; ++page) {
        switch (page) {
        case 2: AddWidget(page, m_pScanResultView); break;
        case 3: AddWidget(page, m_pEraseSafeConfirm); break;
        case 4: AddWidget(page, m_pEraseStepView); break;
        case 5: AddWidget(page, m_pRestartView); break;
        default: AddWidget(page, new CCustomWidget(this)); break;
        }
    }
}
