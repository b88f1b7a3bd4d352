/*
 * Lets a test stop an operation's thread at a chosen report. One pattern and one holding flag,
 * guarded by g_holdMutex, serve all operations, and afterReport() blocks on them until a release
 * or the time limit.
 */
#include "ReportHold.h"

#include "Trace.h"

#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kvsim
{
namespace {
std::mutex g_holdMutex;
std::condition_variable g_released;
QRegularExpression g_pattern;
bool g_armed = false;
bool g_holding = false;
// A test that never releases does not keep the driver's threads forever.
const auto kLongestHold = std::chrono::minutes(2);
} // namespace

void ReportHold::set(const std::string& pattern)
{
    std::lock_guard<std::mutex> lock(g_holdMutex);
    g_pattern.setPattern(QString::fromStdString(pattern));
    g_armed = true;
}

void ReportHold::release()
{
    std::lock_guard<std::mutex> lock(g_holdMutex);
    g_armed = false;
    g_holding = false;
    g_released.notify_all();
}

void ReportHold::releaseAndSet(const std::string& pattern)
{
    std::lock_guard<std::mutex> lock(g_holdMutex);
    g_pattern.setPattern(QString::fromStdString(pattern));
    g_armed = true;
    g_holding = false;
    g_released.notify_all();
}

void ReportHold::afterReport(const std::string& line)
{
    std::unique_lock<std::mutex> lock(g_holdMutex);
    if (!g_armed || !g_pattern.match(QString::fromStdString(line)).hasMatch())
        return;
    // Disarmed on the first match, so one set() holds one report.
    g_armed = false;
    g_holding = true;
    // Added under the mutex, so a release() prompted by this line must wait until wait_for gives
    // the mutex up, and its wake-up is not lost.
    Trace::add("Held " + line);
    g_released.wait_for(lock, kLongestHold, [] { return !g_holding; });
    g_holding = false;
}
} // namespace kvsim
