#pragma once

#include "KVModel.h"
#include "SettingsRecords.h"

#include <vector>

class DeviceRestartView;
class EraseSafeConfirm;
class KVFragmentAppView;

// The Erase Private Fragments feature (model 4 of the main window):
// 0 start, 1 analysis, 2 app list, 3 confirmation, 4 erase, 5 restart wait,
// 6 return, 7 fill progress, 8 failure, 9 finished.
class KVEraseFragmentDataModel : public KVModel
{
    Q_OBJECT

public:
    explicit KVEraseFragmentDataModel(QWidget* parent = nullptr);
    ~KVEraseFragmentDataModel() override;

    static KVEraseFragmentDataModel* GetInstance();
    void FragmentDataGetDeviceInfo();

    KVFragmentAppView* m_pFragmentAppView;
    EraseSafeConfirm* m_pEraseSafeConfirm;
    DeviceRestartView* m_pRestartView;
    // Per-app space sizes of the current device, written after its restart.
    std::vector<DEV_HISTORY_RECORD> m_vecDevHistory;

private:
    static KVEraseFragmentDataModel* s_pInstance;
};
