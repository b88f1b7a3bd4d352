#pragma once

#include <string>

namespace kvsim
{
// Holds an operation right after one of its reports, for tests that must act
// while a run is surely under way (unplug a phone between two items, say).
class ReportHold
{
public:
    // The next report whose trace line matches pattern (a regular
    // expression) holds its operation once the program has heard it.
    static void set(const std::string& pattern);
    // Lets a held operation go on and drops a pattern not met yet.
    static void release();
    // Lets a held operation go on and, in the same step, arms pattern for
    // the next report, so no report can pass in between.
    static void releaseAndSet(const std::string& pattern);
    // Called after each report with its trace line; returns when the
    // operation may go on.
    static void afterReport(const std::string& line);
};
} // namespace kvsim
