#include "KVEraseScanModel.h"

#include "CCustomWidget.h"
#include "CompleteEraseView.h"
#include "DeviceRestartView.h"
#include "EraseAllDataFailureView.h"
#include "EraseAllDataFinishedView.h"
#include "EraseSafeConfirm.h"
#include "EraseTabPage.h"
#include "ErasingReturnView.h"
#include "KVScanResultView.h"
#include "MainView.h"
#include "ScanAnalyzeView.h"

#include <QStackedWidget>

KVEraseScanModel::KVEraseScanModel(int modelIndex, const StartTexts& texts, QWidget* parent)
    : KVModel(parent)
{
    InitModel(modelIndex, texts);
}

bool KVEraseScanModel::RunUnderWay() const
{
    return IsRunPage(m_pStackedWidget->currentIndex()) || RunUnderWayIsScan();
}

bool KVEraseScanModel::IsRunPage(int page) const
{
    return page == 4 || page == 5 || page == 6;
}

QString KVEraseScanModel::RunUnderWayName() const
{
    if (!RunUnderWayIsScan())
        return QString();
    return m_bDeletedFiles ? tr("The Erase Deleted Files scan") : tr("The Erase Private Data scan");
}

bool KVEraseScanModel::RunStoppable() const
{
    return m_pStackedWidget->currentIndex() != 4;
}

bool KVEraseScanModel::RunUnderWayIsScan() const
{
    return m_pStackedWidget->currentIndex() == 2 && m_pScanResultView && m_pScanResultView->ScanUnderWay();
}

template <typename Page>
void KVEraseScanModel::AddPage(int index, Page* page)
{
    connect(page, &Page::SignalSwitchPage, this, &KVEraseScanModel::SwitchPage);
    AddWidget(index, page);
}

void KVEraseScanModel::InitModel(int modelIndex, const StartTexts& texts)
{
    const ModelIndex index = ModelIndex(modelIndex);
    m_bDeletedFiles = index == eEraseDeletedDataModel;
    m_pEraseTabPage = new EraseTabPage(this, modelIndex);
    m_pEraseTabPage->initView(tr("Scan"), texts.heading, texts.description);
    AddPage(0, m_pEraseTabPage);
    SwitchPage(0);

    auto* analysis = new ScanAnalyzeView(index);
    analysis->StartGfi();
    analysis->SetNextStepText(tr("Next Process: Analyze Data"));
    // The analysis page reaches no other page.
    AddWidget(1, analysis);

    m_pScanResultView = new KVScanResultView(index == eEraseDeletedDataModel ? 0 : 1, index);
    if (MainView* window = MainView::GetMainView())
        connect(window, &MainView::SignalSwitchToDiscView, m_pScanResultView, &KVScanResultView::SlotSwtichToDiscView);
    AddPage(2, m_pScanResultView);

    const bool deleted = index == eEraseDeletedDataModel;
    m_pEraseSafeConfirm = new EraseSafeConfirm(modelIndex, this);
    m_pEraseSafeConfirm->SetEraseTitleText(deleted ? tr("Erase Deleted Files") : tr("Erase Private Data"));
    m_pEraseSafeConfirm->SetChangeIcon(deleted ? QStringLiteral("erase_deleted_files_icon.png")
                                               : QStringLiteral("erase_private_data_icon.png"));
    AddPage(3, m_pEraseSafeConfirm);
    m_pEraseStepView = new DeviceRestartView(modelIndex, DeviceRestartView::eErase, this);
    m_pEraseStepView->SetNextStepText(tr("Next Process: Analyze Data"));
    AddPage(4, m_pEraseStepView);
    m_pRestartView = new DeviceRestartView(modelIndex, DeviceRestartView::eRestart, this);
    if (deleted) {
        m_pRestartView->SetNextStepText(MainView::s_iSetLevel == 2 ? tr("Next Process: Finish")
                                                                   : tr("Next Process: Unrecoverable Erasure"));
        m_pRestartView->InitUpdateWid();
    } else {
        m_pRestartView->SetNextStepText(tr("Next Process: Restart Device"));
    }
    AddPage(5, m_pRestartView);
    auto* fill = new CompleteEraseView(modelIndex, this);
    fill->SetNextStepText(tr("Next Process: Finish"));
    AddPage(6, fill);
    auto* stopped = new ErasingReturnView(this);
    stopped->SetReturnShowImage(0);
    AddPage(7, stopped);
    m_pFailureView = new EraseAllDataFailureView(this);
    m_pFailureView->SetEraseStepText(deleted ? tr("Erase deleted files") : tr("Erase private data"));
    AddPage(8, m_pFailureView);
    connect(m_pEraseSafeConfirm, &EraseSafeConfirm::SignalSwitchPage, this, &KVEraseScanModel::slotConfirmLeads);
    auto* finished = new EraseAllDataFinishedView(this);
    finished->setLabelText(tr("Selected files have been erased thoroughly."));
    AddPage(9, finished);
}

void KVEraseScanModel::slotConfirmLeads(int page)
{
    if (page == 4)
        m_pFailureView->initEraseFailureView(m_pEraseSafeConfirm->m_nFillTimes > 0);
}
