#include "KVScanResultView.h"

#include "MainView.h"

KVScanResultView::KVScanResultView(QWidget* parent)
    : CCustomWidget(parent)
    , m_bIsShow(false)
{
    if (MainView* window = MainView::GetMainView())
        connect(window, SIGNAL(SignalSwitchToDiscView()), this, SLOT(SlotSwtichToDiscView()));
}

bool KVScanResultView::IsShow()
{
    return m_bIsShow;
}

void KVScanResultView::InitShowEventData()
{
    m_bIsShow = true;
}

void KVScanResultView::InitHideEventData()
{
    m_bIsShow = false;
}

void KVScanResultView::SlotSwtichToDiscView()
{
    m_bIsShow = false;
    InitWhileLeave();
}

void KVScanResultView::InitWhileLeave()
{
    // The page holds no result yet.
}
