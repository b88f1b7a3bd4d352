/*
 * Walks the numbered directories of /proc and pairs each process id with the first line of its
 * comm file.
 */
#include "CProcTable.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

bool CProcTable::read(std::vector<Entry>& entries)
{
    entries.clear();
    DIR* proc = opendir("/proc");
    if (!proc)
        return false;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Passes over names that are not wholly a positive number, such as "self" or "meminfo".
        if (pid <= 0 || *end != '\0')
            continue;
        std::ifstream comm(std::string("/proc/") + entry->d_name + "/comm");
        std::string name;
        if (!std::getline(comm, name))
            continue; // ended meanwhile
        entries.push_back(Entry{static_cast<int>(pid), name});
    }
    closedir(proc);
    return true;
}
