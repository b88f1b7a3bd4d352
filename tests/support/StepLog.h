#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTimer>

// The steps of one test row, each with the time since the row began; told
// when the row fails (or Qt Test's watchdog ends it), dropped when it passes.
// A StepLog is a local at the start of the row. While it lives it notes on
// its own every page a stacked widget shows, every dialog, the driver's run
// starts, device arrivals and removals and holds, and the waits of
// DriverTrace; step() adds what the row itself does.
//
//   void interruptedRun()
//   {
//       StepLog steps;
//       ...
//       StepLog::step("Stop clicked");
class StepLog : public QObject
{
public:
    StepLog();
    ~StepLog() override;
    StepLog(const StepLog&) = delete;
    StepLog& operator=(const StepLog&) = delete;

    // Notes a step in the log alive; nothing when there is none.
    static void step(const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add(const QString& what);
    void readTrace();
    QString told() const;
    static void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QElapsedTimer m_clock;
    mutable QMutex m_lock;
    QStringList m_steps;
    QTimer m_tracePoll;
    size_t m_traceSeen = 0;
};
