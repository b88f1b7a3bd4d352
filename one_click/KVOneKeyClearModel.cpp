#include "KVOneKeyClearModel.h"

#include "CCustomWidget.h"

#include <QStackedWidget>

KVOneKeyClearModel::KVOneKeyClearModel(QWidget* parent)
    : KVModel(parent)
    , m_llTotalCleanSize(0)
{
    AddWidget(0, new CCustomWidget(this));
}

bool KVOneKeyClearModel::isShowResult()
{
    switch (CurrentPage()) {
    case 2:
    case 4:
    case 12:
    case 17:
    case 24:
    case 30:
        return true;
    default:
        return false;
    }
}

void KVOneKeyClearModel::ResetTotalSize()
{
    m_llTotalCleanSize = 0;
}

int KVOneKeyClearModel::CurrentPage() const
{
    return m_pStackedWidget->currentIndex();
}
