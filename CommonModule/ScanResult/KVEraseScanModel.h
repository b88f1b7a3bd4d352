#pragma once

#include "KVModel.h"

class DeviceRestartView;
class EraseSafeConfirm;
class KVScanResultView;

// The page stack shared by Erase Deleted Files and Erase Private Data:
// 0 start, 1 analysis, 2 scan result, 3 confirmation, 4 erase progress,
// 5 restart wait, 6 fill progress, 7 return, 8 failure, 9 finished.
class KVEraseScanModel : public KVModel
{
    Q_OBJECT

public:
    KVScanResultView* m_pScanResultView;
    EraseSafeConfirm* m_pEraseSafeConfirm;
    DeviceRestartView* m_pEraseStepView;
    DeviceRestartView* m_pRestartView;

protected:
    KVEraseScanModel(int modelIndex, QWidget* parent);
};
