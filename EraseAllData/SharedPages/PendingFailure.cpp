/*
 * Holds one failure report back on a single-shot timer. Defer stores two callbacks and starts the
 * wait; a second Defer replaces the first and restarts it. Time-out, TellNow or Drop then ends the
 * wait and clears both.
 */
#include "PendingFailure.h"

#include "Delays.h"

#include <QTimer>

#include <utility>

PendingFailure::PendingFailure(QObject* parent)
    : QObject(parent)
    , m_pTimer(new QTimer(this))
{
    m_pTimer->setObjectName(QStringLiteral("m_pFailureTimer"));
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &PendingFailure::Settled);
}

void PendingFailure::Defer(std::function<bool()> onPage, std::function<void()> tell)
{
    m_onPage = std::move(onPage);
    m_tell = std::move(tell);
    m_pTimer->start(Delays::scaled(Delays::DeviceLeftReport));
}

bool PendingFailure::IsPending() const
{
    return m_pTimer->isActive();
}

bool PendingFailure::TellNow()
{
    if (!m_pTimer->isActive())
        return false;
    m_pTimer->stop();
    // The callback is moved out before it runs, so a Defer made from inside it is kept and not
    // cleared afterwards.
    const std::function<void()> tell = std::exchange(m_tell, nullptr);
    m_onPage = nullptr;
    if (tell)
        tell();
    return true;
}

void PendingFailure::Drop()
{
    m_pTimer->stop();
    m_onPage = nullptr;
    m_tell = nullptr;
}

void PendingFailure::Settled()
{
    const bool onPage = m_onPage && m_onPage();
    const std::function<void()> tell = std::exchange(m_tell, nullptr);
    m_onPage = nullptr;
    if (onPage && tell)
        tell();
}
