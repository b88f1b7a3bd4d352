#include "DeviceRestartView.h"

#include "Delays.h"
#include "MainView.h"

#include <QTimer>

DeviceRestartView::DeviceRestartView(int etype, QWidget* parent)
    : CCustomWidget(parent)
    , m_nType(etype)
    , m_pResartTimer(new QTimer(this))
{
    m_pResartTimer->setObjectName(QStringLiteral("m_ResartTimer"));
    m_pResartTimer->setSingleShot(true);
}

void DeviceRestartView::StopTimer()
{
    if (m_nType == eRestart && m_pResartTimer->isActive())
        m_pResartTimer->stop();
}

void DeviceRestartView::Startimer()
{
    if (m_pResartTimer->isActive())
        m_pResartTimer->stop();
    if (m_nType == eRestart)
        m_pResartTimer->start(Delays::scaled(Delays::RestartWait));
}

void DeviceRestartView::InitHideEventData()
{
    if (m_nType == eRestart)
        StopTimer();
    MainView::SetRestrartingFlag(false);
}
