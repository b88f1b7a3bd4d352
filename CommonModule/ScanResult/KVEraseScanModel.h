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
// 5 restart wait, 6 fill progress, 7 return, 8 failure, 9 finished. Only
// the start page is built with the model; each other page the first time it
// is shown or asked for.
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
    // The pages the feature's run goes through, built when first asked for.
    KVScanResultView* ScanResultView();
    EraseSafeConfirm* SafeConfirm();
    DeviceRestartView* EraseStepView();
    DeviceRestartView* RestartView();
    EraseAllDataFailureView* FailureView();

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
    // Null until built.
    KVScanResultView* m_pScanResultView = nullptr;

    void InitModel(int modelIndex, const StartTexts& texts);
    // The page, its SignalSwitchPage leading to the pages it asks for.
    template <typename T>
    T* Linked(T* page);
    template <typename T>
    T* PageAt(int index);
};
