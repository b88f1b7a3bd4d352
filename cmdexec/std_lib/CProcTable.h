#pragma once

#include <string>
#include <vector>

// The running processes as the kernel lists them under /proc: id and short
// command name (at most 15 characters).
class CProcTable
{
public:
    struct Entry
    {
        int pid;
        std::string name;
    };

    // False when the process list cannot be read.
    static bool read(std::vector<Entry>& entries);
};
