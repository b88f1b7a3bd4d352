#pragma once

#include <QObject>

#include <functional>

class QTimer;

// A run's failure, told once it is known not to be its device leaving: an
// operation that finds the device gone may report its failure before the
// driver tells the removal, and the removal then tells the run was cut off.
// The failure waits that long with the run's page left as it is; when the
// run has left its page by then (the removal shows the connection page),
// nothing is told.
class PendingFailure : public QObject
{
    Q_OBJECT

public:
    explicit PendingFailure(QObject* parent);

    // `onPage` says whether the run still shows the page of the failure;
    // `tell` shows the failure (its box, its page).
    void Defer(std::function<bool()> onPage, std::function<void()> tell);
    bool IsPending() const;
    // Tells the failure now, when one waits (a Stop meanwhile meets a run
    // that has failed); false when none waits.
    bool TellNow();
    void Drop();

private:
    void Settled();

    QTimer* m_pTimer;
    std::function<bool()> m_onPage;
    std::function<void()> m_tell;
};
