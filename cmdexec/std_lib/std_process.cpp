/*
 * Starts, signals and waits for processes through POSIX calls and the STD_OBJC helpers. A start
 * goes through STD_OBJC_System without waiting, which yields the child's pid, and a wanted wait
 * follows here. Killing by name compiles the pattern once and tries it on the entries of a process
 * table.
 */
#include "std_process.h"

#include "CProcTable.h"
#include "std_objc.h"

#include <regex.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

constexpr int kKillAttempts = 5;

// One pattern kill; false when the process list cannot be read.
bool killMatching(const regex_t& pattern)
{
    std::vector<CProcTable::Entry> entries;
    if (!CProcTable::read(entries))
        return false;
    const int self = getpid();
    for (const CProcTable::Entry& entry : entries) {
        // This process is spared even if its own name fits. The pattern may match anywhere in a
        // name, so "top" also hits "desktop"; "^top$" does not.
        if (entry.pid != self && regexec(&pattern, entry.name.c_str(), 0, nullptr, 0) == 0)
            kill(entry.pid, SIGTERM);
    }
    return true;
}

} // namespace

bool ps_getAllProcessID(std::vector<int>& ids)
{
    ids.clear();
    return true;
}

bool ps_getProcessNameByID(int, std::string&)
{
    return false;
}

bool ps_killProcess(int pid)
{
    // kill gives 0 and negative pids a wider meaning, such as the caller's whole process group, so
    // they must not get through.
    if (pid > 0)
        kill(pid, SIGKILL);
    return true;
}

bool ps_createProcess(std::string command, int* pid, bool wait)
{
    int child = 0;
    if (STD_OBJC_System(command.c_str(), &child, false, nullptr) != 0 || child <= 0)
        return false;
    if (pid)
        *pid = child;
    if (wait) {
        int status = 0;
        // A wait interrupted by a signal is taken up again. The status is not handed on: a command
        // that ran and failed still gives true.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return true;
}

bool ps_killAllProcess(const char* name)
{
    if (!name || !*name)
        return false;
    regex_t pattern;
    if (regcomp(&pattern, name, REG_EXTENDED | REG_NOSUB) != 0)
        return true; // not a valid pattern: nothing can match it
    // Another attempt follows only when the process table could not be read; one full pass ends
    // the loop, whatever it matched.
    for (int attempt = 0; attempt < kKillAttempts; ++attempt) {
        if (killMatching(pattern))
            break;
    }
    regfree(&pattern);
    return true;
}

void ps_sleep(int ms)
{
    if (ms <= 0)
        return;
    const long long total = static_cast<long long>(ms) * 1000; // microseconds, 64-bit
    // 1500 ms is 1500000 microseconds, split into 1 s and 500000000 ns.
    timespec remaining{static_cast<time_t>(total / 1000000), static_cast<long>(total % 1000000) * 1000};
    // nanosleep stores the unslept rest in the same variable, so an interrupted pause resumes
    // instead of starting over.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

bool ps_ExistProcess(const char* name)
{
    if (!name || !*name)
        return false;
    return STD_OBJC_ProcessExist(name);
}

void* ps_loadLibrary(const char*)
{
    return nullptr;
}

void* ps_getProcAddress(void*, const char*)
{
    return nullptr;
}

void* ps_getProcAddress(const char* library, int offset)
{
    char* base = static_cast<char*>(ps_loadLibrary(library));
    return base ? base + offset : nullptr;
}

bool ps_getEnv(std::string, std::string&)
{
    return false;
}

bool ps_addEnv(std::string, std::string)
{
    return false;
}

bool ps_killProcessWhenPathInFolder(std::vector<std::string>&, std::vector<std::string>&)
{
    return false;
}
