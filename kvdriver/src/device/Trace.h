#pragma once

#include <string>
#include <vector>

namespace kvsim
{
// The record of every driver call and report, for the test control API.
class Trace
{
public:
    static void add(const std::string& line);
    static std::vector<std::string> lines();
    static void clear();
};
} // namespace kvsim
