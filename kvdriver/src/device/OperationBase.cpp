/*
 * Runs one operation on the thread that calls Run and passes its reports to the program's
 * callback. Derived classes implement perform(), which plays its progress through runSteps() and
 * closes with finish() or finishAlways(). The flags m_ended and m_finished are plain bools, so
 * reports must come from that one thread.
 */
#include "OperationBase.h"

#include "DeviceProfile.h"
#include "ReportHold.h"
#include "SimClock.h"
#include "SimDevice.h"
#include "Trace.h"

#include <chrono>
#include <thread>

namespace kvsim
{
OperationBase::OperationBase(SimDevice* device, const QString& name, CCallBack* callback)
    : m_device(device), m_name(name), m_callback(callback)
{
}

int OperationBase::Run()
{
    Trace::add(QStringLiteral("Run %1 %2").arg(m_device->tag(), m_name).toStdString());
    // The exchange comes first, so a call without a callback also uses up the single run. Of two
    // threads calling at once, one gets through.
    if (m_started.exchange(true) || !m_callback)
        return -1;
    perform();
    return 0;
}

bool OperationBase::report(CallBackType notify, unsigned long long param1, unsigned long long param2,
                           void* data)
{
    if (m_ended)
        return false;
    m_lastAnswer = m_callback->OnStateChange(notify, param1, param2, data);
    // Built after the callback because the line includes its answer. param1 is printed as signed,
    // so a negative error code stays readable.
    const std::string line = QStringLiteral("OnStateChange %1 %2 %3 %4 %5 = %6")
                                 .arg(m_device->tag(), m_name).arg(int(notify))
                                 .arg(qlonglong(param1)).arg(qulonglong(param2)).arg(m_lastAnswer)
                                 .toStdString();
    Trace::add(line);
    ReportHold::afterReport(line);
    if (m_lastAnswer == eCallbackCancel)
        m_ended = true;
    return !m_ended;
}

void OperationBase::finish(CallBackType notify, unsigned long long param1, unsigned long long param2,
                           void* data)
{
    report(notify, param1, param2, data);
    m_ended = true;
    m_finished = true;
}

void OperationBase::finishAlways(CallBackType notify, unsigned long long param1, unsigned long long param2,
                                 void* data)
{
    if (m_finished)
        return;
    // Reopens an operation that the answer -1 had ended, or report() would drop the end report.
    m_ended = false;
    finish(notify, param1, param2, data);
}
OperationBase::StepEnd OperationBase::runSteps(const TimingSpec& timing, bool failHere,
                                              const std::function<bool(int)>& step)
{
    using namespace std::chrono;
    const steady_clock::time_point start = steady_clock::now();
    const double totalUs = double(timing.durationMs) * 1000.0 * SimClock::scale();
    const int steps = timing.steps > 0 ? timing.steps : 1;
    for (int i = 1; i <= steps; ++i) {
        // Waking times count from start, so time spent in callbacks does not add up. With 1000 ms,
        // 4 steps and scale 1 they are 250, 500, 750 and 1000 ms.
        std::this_thread::sleep_until(start + microseconds(qint64(totalUs * i / steps)));
        if (!m_device->connected())
            return StepEnd::Gone;
        const int percent = int(qint64(i) * 100 / steps);
        // Checked before step(), so with 4 steps and a failure at 50 the last progress reported is
        // 25.
        if (failHere && timing.failure.percent >= 0 && percent >= timing.failure.percent)
            return StepEnd::Failed;
        if (!step(percent))
            return StepEnd::Stopped;
    }
    return StepEnd::Done;
}
} // namespace kvsim
