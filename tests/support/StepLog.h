#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// The steps of one test row, each with the time since the row began; told
// when the row fails, dropped when it passes. When Qt Test's watchdog ends
// the program, the steps of the row under way (or of the last one, whose
// cleanup was running) are told too. A StepLog is a local at the start of
// the row. While it lives it notes on its own every page a stacked widget
// shows, every dialog, the driver's run starts, device arrivals and removals
// and holds, and the waits of DriverTrace; step() adds what the row does.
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

    // Notes a step of the row under way; nothing when no StepLog lives.
    static void step(const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readTrace();

    QTimer m_tracePoll;
    size_t m_traceSeen = 0;
};
