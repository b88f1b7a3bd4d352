/*
 * Starts, signals and looks up processes, and copies files, through POSIX and Linux calls. Work
 * nobody waits for goes through runDetached(): reaping a started child, running a caller's task,
 * sending a signal. The functions share no state and need no order of calls.
 */
#include "std_objc.h"

#include "CProcTable.h"
#include "CTreeRemover.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Runs work on a detached thread; when no thread can be made it runs at once.
template <typename Work>
void runDetached(Work work)
{
    try {
        std::thread(work).detach();
    } catch (const std::system_error&) {
        // The thread was given a copy, so work is still intact here; the caller now blocks until
        // it ends.
        work();
    }
}

} // namespace

bool STD_OBJC_CreateProcess(std::string launchPath, std::string argument)
{
    // No shell splits the argument: "-a b" reaches the program as one word.
    std::vector<char*> argv{&launchPath[0], &argument[0], nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, launchPath.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // An ended child stays a zombie until it is waited for, and this thread does that without
    // holding up the caller.
    runDetached([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    });
    return true;
}

void STD_OBJC_ExcuteAsyncTask(void (*fn)(void*), void* arg)
{
    runDetached([fn, arg] {
        if (fn)
            fn(arg);
    });
}

void STD_OBJC_KillProcessByPid(int pid)
{
    // kill() reads 0 and negative numbers as groups of processes, so only a positive pid may pass.
    if (pid <= 0)
        return;
    runDetached([pid] { kill(pid, SIGTERM); });
}

std::string STD_OBJC_GetCurrentAppPath()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        // readlink cuts silently, so a completely filled buffer may hold a partial path; the next
        // try uses twice the size, 512 after 256.
        if (size_t(length) < buffer.size())
            return std::string(buffer.data(), size_t(length));
        buffer.resize(buffer.size() * 2);
    }
}

int STD_OBJC_System(const char* command, int* pid, bool wait, int* status)
{
    if (!command)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit keeps the child from running the parent's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    if (pid)
        *pid = child;
    int result = 0;
    if (wait) {
        while (waitpid(child, &result, 0) < 0 && errno == EINTR) {
        }
    }
    // This is the raw wait status, not the exit code: exit code 3 arrives as 768. Without wait it
    // is 0.
    if (status)
        *status = result;
    return 0;
}

bool STD_OBJC_ProcessExist(std::string name)
{
    std::vector<CProcTable::Entry> entries;
    if (!CProcTable::read(entries))
        return false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->name == name)
            return true;
    }
    return false;
}

std::string GetOSXVersion()
{
    struct utsname info;
    if (uname(&info) != 0 || info.release[0] == '\0')
        return std::string();
    // Joined without a space: 5.15.0 and Linux give "5.15.0Linux".
    return std::string(info.release) + info.sysname;
}

void STD_OBJC_FILE_CopyFile(const char* src, const char* dst)
{
    namespace fs = std::filesystem;
    if (!src || !dst)
        return;
    std::error_code error;
    const fs::path from(src);
    const fs::path to(dst);
    if (!fs::exists(from, error))
        return;

    // Stage the copy in a private folder beside dst.
    fs::path folder = to.parent_path();
    if (folder.empty())
        folder = ".";
    // Being beside dst normally keeps both on one file system, which rename() needs.
    std::string stagingTemplate = (folder / ".copy-XXXXXX").string();
    if (!mkdtemp(&stagingTemplate[0]))
        return;
    const fs::path staging(stagingTemplate);
    const fs::path copy = staging / "item";
    fs::copy(from, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error && std::rename(copy.c_str(), to.c_str()) != 0) {
        // A directory, or an entry of the other kind, cannot be renamed over:
        // move it aside first and put it back when the swap fails.
        const fs::path old = staging / "old";
        if (std::rename(to.c_str(), old.c_str()) == 0 && std::rename(copy.c_str(), to.c_str()) != 0)
            std::rename(old.c_str(), to.c_str());
    }
    // Also clears a partial copy after a failure, or the replaced dst after a swap.
    CTreeRemover::remove(staging.string());
}
