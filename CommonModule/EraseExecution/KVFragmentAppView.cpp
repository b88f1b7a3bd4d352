#include "KVFragmentAppView.h"

KVFragmentAppView::KVFragmentAppView(QWidget* parent)
    : CCustomWidget(parent)
    , m_bIsShow(false)
{
}

bool KVFragmentAppView::FragmentIsShow()
{
    return m_bIsShow;
}

void KVFragmentAppView::InitShowEventData()
{
    m_bIsShow = true;
}

void KVFragmentAppView::InitHideEventData()
{
    m_bIsShow = false;
}
