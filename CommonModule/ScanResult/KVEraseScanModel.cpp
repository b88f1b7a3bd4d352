/*
 * Builds the page stack for both erase features and answers whether a run is in progress. The
 * start page is created at once, while the others are registered as builder functions that also
 * wire their signals. Pages ask for a change through SignalSwitchPage, which leads to SwitchPage.
 * One deleted-or-private flag picks the texts, icons and scan type. The state of a run is derived
 * from the current page index and, on the result page, from the scan itself.
 */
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
    // The run pages 4 to 6 also count as under way but get an empty name here; only a scan is
    // named.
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
    // Uses the stored pointer and not ScanResultView(), so a mere query does not build the result
    // page. An unbuilt page means no scan.
    return m_pStackedWidget->currentIndex() == 2 && m_pScanResultView && m_pScanResultView->ScanUnderWay();
}

// T must declare SignalSwitchPage. The page is returned so that a builder can connect and hand it
// over in one expression.
template <typename T>
T* KVEraseScanModel::Linked(T* page)
{
    connect(page, &T::SignalSwitchPage, this, &KVEraseScanModel::SwitchPage);
    return page;
}

template <typename T>
T* KVEraseScanModel::PageAt(int index)
{
    // Gives null when the page at this index is of another type, so the indices in the accessors
    // below must match those in InitModel.
    return qobject_cast<T*>(Page(index));
}

KVScanResultView* KVEraseScanModel::ScanResultView()
{
    return PageAt<KVScanResultView>(2);
}

EraseSafeConfirm* KVEraseScanModel::SafeConfirm()
{
    return PageAt<EraseSafeConfirm>(3);
}

DeviceRestartView* KVEraseScanModel::EraseStepView()
{
    return PageAt<DeviceRestartView>(4);
}

DeviceRestartView* KVEraseScanModel::RestartView()
{
    return PageAt<DeviceRestartView>(5);
}

EraseAllDataFailureView* KVEraseScanModel::FailureView()
{
    return PageAt<EraseAllDataFailureView>(8);
}

void KVEraseScanModel::InitModel(int modelIndex, const StartTexts& texts)
{
    const ModelIndex index = ModelIndex(modelIndex);
    const bool deleted = index == eEraseDeletedDataModel;
    m_bDeletedFiles = deleted;
    m_pEraseTabPage = new EraseTabPage(this, modelIndex);
    m_pEraseTabPage->initView(tr("Scan"), texts.heading, texts.description);
    // The start page is added and shown before the rest are registered, so the stack has a current
    // page from the beginning.
    AddWidget(0, Linked(m_pEraseTabPage));
    SwitchPage(0);

    // Each page's signals are connected when it is built.
    AddLazyPage(1, [index](QWidget* parent) {
        auto* analysis = new ScanAnalyzeView(index, parent);
        analysis->StartGfi();
        analysis->SetNextStepText(tr("Next Process: Analyze Data"));
        // The analysis page reaches no other page.
        return analysis;
    });
    AddLazyPage(2, [this, index, deleted](QWidget* parent) {
        // The scan type is 0 for deleted files and 1 for private data. The pointer is kept because
        // RunUnderWayIsScan reads it.
        m_pScanResultView = new KVScanResultView(deleted ? 0 : 1, index, parent);
        if (MainView* window = MainView::GetMainView())
            connect(window, &MainView::SignalSwitchToDiscView, m_pScanResultView,
                    &KVScanResultView::SlotSwtichToDiscView);
        return Linked(m_pScanResultView);
    });
    AddLazyPage(3, [this, modelIndex, deleted](QWidget* parent) {
        auto* confirm = new EraseSafeConfirm(modelIndex, parent);
        confirm->SetEraseTitleText(deleted ? tr("Erase Deleted Files") : tr("Erase Private Data"));
        confirm->SetChangeIcon(deleted ? QStringLiteral("erase_deleted_files_icon.png")
                                       : QStringLiteral("erase_private_data_icon.png"));
        // Connected before slotConfirmLeads. Qt calls directly connected slots in the order of
        // connection, so the page switch comes first and the failure page is prepared after it.
        Linked(confirm);
        connect(confirm, &EraseSafeConfirm::SignalSwitchPage, this, &KVEraseScanModel::slotConfirmLeads);
        // Every run is posted from here: the pages that take its reports
        // from the worker are built before it is.
        for (int page : {4, 5, 6})
            Page(page);
        return confirm;
    });
    AddLazyPage(4, [this, modelIndex](QWidget* parent) {
        auto* step = new DeviceRestartView(modelIndex, DeviceRestartView::eErase, parent);
        step->SetNextStepText(tr("Next Process: Analyze Data"));
        return Linked(step);
    });
    AddLazyPage(5, [this, modelIndex, deleted](QWidget* parent) {
        auto* restart = new DeviceRestartView(modelIndex, DeviceRestartView::eRestart, parent);
        if (deleted) {
            // The set level is read once, when the page is built. At level 2 the caption names
            // Finish as the next process, otherwise the unrecoverable erasure.
            restart->SetNextStepText(MainView::s_iSetLevel == 2 ? tr("Next Process: Finish")
                                                                : tr("Next Process: Unrecoverable Erasure"));
            restart->InitUpdateWid();
        } else {
            restart->SetNextStepText(tr("Next Process: Restart Device"));
        }
        return Linked(restart);
    });
    AddLazyPage(6, [this, modelIndex](QWidget* parent) {
        auto* fill = new CompleteEraseView(modelIndex, parent);
        fill->SetNextStepText(tr("Next Process: Finish"));
        return Linked(fill);
    });
    AddLazyPage(7, [this](QWidget* parent) {
        auto* stopped = new ErasingReturnView(parent);
        stopped->SetReturnShowImage(0);
        return Linked(stopped);
    });
    AddLazyPage(8, [this, deleted](QWidget* parent) {
        auto* failure = new EraseAllDataFailureView(parent);
        failure->SetEraseStepText(deleted ? tr("Erase deleted files") : tr("Erase private data"));
        return Linked(failure);
    });
    AddLazyPage(9, [this](QWidget* parent) {
        auto* finished = new EraseAllDataFinishedView(parent);
        finished->setLabelText(tr("Selected files have been erased thoroughly."));
        return Linked(finished);
    });
}

void KVEraseScanModel::slotConfirmLeads(int page)
{
    // Only a move to the erase wait starts a run; other targets leave the failure page alone.
    // FailureView() builds page 8 if needed, so it is ready before anything can fail, and it is
    // told whether at least one fill pass was chosen.
    if (page == 4)
        FailureView()->initEraseFailureView(SafeConfirm()->m_nFillTimes > 0);
}
