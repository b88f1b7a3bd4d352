#include "KVModel.h"

#include "CCustomWidget.h"

#include <QHBoxLayout>
#include <QStackedWidget>

KVModel::KVModel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pStackedWidget);
}

void KVModel::AddWidget(int index, QWidget* page)
{
    if (index < 0 || !page)
        return;
    if (index > m_pStackedWidget->count())
        m_pStackedWidget->addWidget(page);
    else
        m_pStackedWidget->insertWidget(index, page);
}

bool KVModel::RunUnderWay() const
{
    return false;
}

QString KVModel::RunUnderWayName() const
{
    return QString();
}

bool KVModel::RunUnderWayIsScan() const
{
    return false;
}

bool KVModel::RunStoppable() const
{
    return true;
}

int KVModel::CurrentPage() const
{
    return m_pStackedWidget->currentIndex();
}

CCustomWidget* KVModel::CurrentPageWidget() const
{
    return qobject_cast<CCustomWidget*>(m_pStackedWidget->currentWidget());
}

quint64 KVModel::RunNumber() const
{
    return m_nRunNumber;
}

bool KVModel::IsRunPage(int) const
{
    return false;
}

void KVModel::SwitchPage(int nIndex)
{
    auto* current = qobject_cast<CCustomWidget*>(m_pStackedWidget->currentWidget());
    if (m_pStackedWidget->count() == 0)
        return;
    if (nIndex == m_pStackedWidget->currentIndex())
        return;
    if (current)
        current->InitHideEventData();
    m_pStackedWidget->setCurrentIndex(nIndex);
    if (!IsRunPage(m_pStackedWidget->currentIndex()))
        ++m_nRunNumber;
    if (auto* shown = qobject_cast<CCustomWidget*>(m_pStackedWidget->currentWidget()))
        shown->InitShowEventData();
}
