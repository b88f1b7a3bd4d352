/*
 * Keeps a bounded, process-wide list of text lines that threads may add to, copy or clear under
 * one mutex.
 */
#include "Trace.h"

#include <mutex>

namespace kvsim
{
namespace {
std::mutex g_traceMutex;
std::vector<std::string> g_lines;
const std::size_t kMaxLines = 100000;   // the oldest half goes beyond this
} // namespace

void Trace::add(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_traceMutex);
    // At 100000 lines the first 50000 go, so the list holds 50001 after this call.
    if (g_lines.size() >= kMaxLines)
        g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back(line);
}

std::vector<std::string> Trace::lines()
{
    std::lock_guard<std::mutex> lock(g_traceMutex);
    return g_lines;
}

void Trace::clear()
{
    std::lock_guard<std::mutex> lock(g_traceMutex);
    g_lines.clear();
}
} // namespace kvsim
