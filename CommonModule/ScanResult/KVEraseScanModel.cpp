#include "KVEraseScanModel.h"

#include "CCustomWidget.h"
#include "DeviceRestartView.h"
#include "EraseAllDataFailureView.h"
#include "EraseAllDataFinishedView.h"
#include "EraseSafeConfirm.h"
#include "EraseTabPage.h"
#include "KVScanResultView.h"
#include "MainView.h"
#include "ScanAnalyzeView.h"

KVEraseScanModel::KVEraseScanModel(int modelIndex, const StartTexts& texts, QWidget* parent)
    : KVModel(parent)
{
    InitModel(modelIndex, texts);
}

void KVEraseScanModel::AddPage(int index, QWidget* page)
{
    // Pages that ask for another page; the analysis page (1) reaches nothing.
    if (index != 1 && page->metaObject()->indexOfSignal("SignalSwitchPage(int)") >= 0)
        connect(page, SIGNAL(SignalSwitchPage(int)), this, SLOT(SwitchPage(int)));
    AddWidget(index, page);
}

void KVEraseScanModel::InitModel(int modelIndex, const StartTexts& texts)
{
    const ModelIndex index = ModelIndex(modelIndex);
    m_pEraseTabPage = new EraseTabPage(this, modelIndex);
    m_pEraseTabPage->initView(tr("Scan"), texts.heading, texts.description);
    AddPage(0, m_pEraseTabPage);
    SwitchPage(0);

    auto* analysis = new ScanAnalyzeView(index);
    analysis->StartGfi();
    analysis->SetNextStepText(tr("Next Process: Analyze Data"));
    AddPage(1, analysis);

    m_pScanResultView = new KVScanResultView(index == eEraseDeletedDataModel ? 0 : 1, index);
    if (MainView* window = MainView::GetMainView())
        connect(window, SIGNAL(SignalSwitchToDiscView()), m_pScanResultView, SLOT(SlotSwtichToDiscView()));
    AddPage(2, m_pScanResultView);

    m_pEraseSafeConfirm = new EraseSafeConfirm(modelIndex, this);
    AddPage(3, m_pEraseSafeConfirm);
    m_pEraseStepView = new DeviceRestartView(DeviceRestartView::eErase, this);
    AddPage(4, m_pEraseStepView);
    m_pRestartView = new DeviceRestartView(DeviceRestartView::eRestart, this);
    AddPage(5, m_pRestartView);
    AddPage(6, new CCustomWidget(this));
    AddPage(7, new CCustomWidget(this));
    AddPage(8, new EraseAllDataFailureView(this));
    auto* finished = new EraseAllDataFinishedView(this);
    finished->setLabelText(tr("Selected files have been erased thoroughly."));
    AddPage(9, finished);
}
