#pragma once

#include "KVModel.h"

#include <QString>

class DeviceRestartView;
class EraseAllDataFailureView;
class EraseSafeConfirm;
class EraseTabPage;
class KVScanResultView;

// The page stack shared by Erase Deleted Files and Erase Private Data:
// 0 start, 1 analysis, 2 scan result, 3 confirmation, 4 erase progress,
// 5 restart wait, 6 fill progress, 7 return, 8 failure, 9 finished.
class KVEraseScanModel : public KVModel
{
    Q_OBJECT

public:
    // The scan, the erase wait, the restore and the fill.
    bool RunUnderWay() const override;
    QString RunUnderWayName() const override;
    bool RunUnderWayIsScan() const override;
    // Not on the erase wait: a category erase under way cannot be stopped.
    bool RunStoppable() const override;

    EraseTabPage* m_pEraseTabPage = nullptr;
    KVScanResultView* m_pScanResultView = nullptr;
    EraseSafeConfirm* m_pEraseSafeConfirm = nullptr;
    DeviceRestartView* m_pEraseStepView = nullptr;
    DeviceRestartView* m_pRestartView = nullptr;
    EraseAllDataFailureView* m_pFailureView = nullptr;

protected:
    // The erase wait, restore and restart, and fill pages.
    bool IsRunPage(int page) const override;

    // The texts of the start page, translated by the feature's model.
    struct StartTexts
    {
        QString heading;
        QString description;
    };

    KVEraseScanModel(int modelIndex, const StartTexts& texts, QWidget* parent);

private slots:
    // The confirmation leads on: the failure page lists the run's steps.
    void slotConfirmLeads(int page);

private:
    bool m_bDeletedFiles = false;

    void InitModel(int modelIndex, const StartTexts& texts);
    // A page that asks for other pages through its SignalSwitchPage.
    template <typename Page>
    void AddPage(int index, Page* page);
};
