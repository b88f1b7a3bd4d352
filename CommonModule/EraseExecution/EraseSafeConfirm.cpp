#include "EraseSafeConfirm.h"

EraseSafeConfirm::EraseSafeConfirm(int modelIndex, QWidget* parent)
    : CCustomWidget(parent)
    , m_nFillTimes(1)
    , m_nModelIndex(modelIndex)
{
}

void EraseSafeConfirm::onConfirmSettingLevel(int)
{
    // The page shows no level link yet; the level lives in MainView::s_iSetLevel.
    update();
}
