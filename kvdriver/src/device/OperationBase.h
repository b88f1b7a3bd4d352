#pragma once

#include "CCallBack.h"
#include "ITask.h"

#include <QString>

#include <atomic>
#include <functional>

namespace kvsim
{
class SimDevice;
struct TimingSpec;

// The frame of every operation the driver hands out as an ITask: it runs
// once, traces each report, and after an end report or the answer -1 never
// calls its callback again.
class OperationBase : public ITask
{
public:
    OperationBase(SimDevice* device, const QString& name, CCallBack* callback);
    virtual ~OperationBase() = default;

    int Run() override;

protected:
    // The operation itself, on the thread that called Run.
    virtual void perform() = 0;

    // Sends a report; false when the operation must stop (it has ended, or
    // the program answered -1). The answer is stored in lastAnswer().
    bool report(CallBackType notify, unsigned long long param1, unsigned long long param2,
                void* data = nullptr);
    // Sends the last report of the operation.
    void finish(CallBackType notify, unsigned long long param1, unsigned long long param2,
                void* data = nullptr);
    // Sends the end report unless one was sent, also after the answer -1:
    // for operations whose program side waits for the end whatever it answered.
    void finishAlways(CallBackType notify, unsigned long long param1, unsigned long long param2,
                      void* data = nullptr);
    bool ended() const { return m_ended; }

    enum class StepEnd { Done, Failed, Stopped, Gone };
    // Plays the steps of timing, evenly over its duration; step(percent)
    // reports one step and returns false when the operation must stop.
    // failHere: the timing's failure belongs to this operation. Gone: the
    // device left.
    StepEnd runSteps(const TimingSpec& timing, bool failHere, const std::function<bool(int)>& step);
    int lastAnswer() const { return m_lastAnswer; }

    SimDevice* device() const { return m_device; }
    const QString& name() const { return m_name; }

private:
    SimDevice* m_device;
    QString m_name;
    CCallBack* m_callback;
    std::atomic<bool> m_started{false};
    bool m_ended = false;
    bool m_finished = false;
    int m_lastAnswer = 0;
};
} // namespace kvsim
