// Removes identical trees with STD_FILE_DeleteDirA and with "rm -rf",
// alternating which goes first, and prints the ratio of the total times.
// Usage: bench_cmdexec_delete [folder] [files] [folders] [rounds] [depth]

#include "std_file.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Each round builds two equal trees with makeTree, flushes them to disk and hands one to timeOurs
// and the other to timeRm. Both timers return -1.0 for a failed removal, and main stops at such a
// value before it can reach the totals. After the rounds, makeChain builds one very deep chain
// that timeOurs alone removes. The exit code carries the verdict: 0 within the limit, 1 for a tree
// left behind or a ratio over the limit, 2 for bad arguments or a failed set-up.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool makeTree(const std::string& root, int files, int folders)
{
    if (mkdir(root.c_str(), 0755) != 0)
        return false;
    // Integer division drops a remainder: 100000 files in 1000 folders make 100 each, while 10 in
    // 3 make 3 each, 9 in all. main rejects a folder count below 1, so this cannot divide by zero.
    const int perFolder = files / folders;
    for (int f = 0; f < folders; ++f) {
        const std::string folder = root + "/folder" + std::to_string(f);
        if (mkdir(folder.c_str(), 0755) != 0)
            return false;
        const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < perFolder; ++i) {
            const std::string name = "file" + std::to_string(i) + ".dat";
            const int fd = openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || write(fd, "x", 1) != 1)
                return false;
            close(fd);
        }
        close(dirFd);
    }
    return true;
}

bool makeChain(const std::string& root, int depth)
{
    if (mkdir(root.c_str(), 0755) != 0)
        return false;
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    // Each step goes down through the descriptor of the folder above, so no path grows with the
    // depth: 5000 levels of "/d" would be 10000 characters, beyond Linux's PATH_MAX of 4096. One
    // level's descriptor is closed as the next is taken. A failed mkdirat shows up as a failed
    // openat, which ends the loop with fd below 0.
    for (int i = 0; i < depth && fd >= 0; ++i) {
        mkdirat(fd, "d", 0755);
        const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

double timeOurs(const std::string& root)
{
    const auto start = Clock::now();
    const bool gone = STD_FILE_DeleteDirA(root);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return gone ? seconds : -1.0;
}

double timeRm(const std::string& root)
{
    std::string rm = "rm";
    std::string flags = "-rf";
    std::string dashes = "--";
    std::string path = root;
    // posix_spawn takes non-const strings, hence the local copies. The "--" ends the options, so a
    // path that begins with a dash is still read as a path.
    char* argv[] = {&rm[0], &flags[0], &dashes[0], &path[0], nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/rm", nullptr, nullptr, argv, environ) != 0)
        return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    struct stat st;
    // Success is judged by the path being gone, not by the exit status of rm. The clock has
    // stopped by then, so the check costs nothing; process start and exit are in the figure.
    return lstat(root.c_str(), &st) != 0 ? seconds : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string base = argc > 1 ? argv[1] : ".";
    const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int folders = argc > 3 ? std::atoi(argv[3]) : 1000;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 5;
    const int depth = argc > 5 ? std::atoi(argv[5]) : 5000;
    if (files < 1 || folders < 1 || rounds < 1) {
        std::fprintf(stderr, "bad arguments\n");
        return 2;
    }

    std::string work = base + "/cmdexec-bench-XXXXXX";
    if (!mkdtemp(&work[0])) {
        std::perror("mkdtemp");
        return 2;
    }

    double oursTotal = 0;
    double rmTotal = 0;
    std::printf("%d files in %d folders, %d rounds\n", files, folders, rounds);
    for (int round = 0; round < rounds; ++round) {
        const std::string a = work + "/a" + std::to_string(round);
        const std::string b = work + "/b" + std::to_string(round);
        if (!makeTree(a, files, folders) || !makeTree(b, files, folders)) {
            std::fprintf(stderr, "cannot build the trees\n");
            return 2;
        }
        // Writes out what building the trees left in the cache, so that this work does not fall
        // into the first timed removal.
        sync();
        double ours;
        double rm;
        if (round % 2 == 0) {
            ours = timeOurs(a);
            rm = timeRm(b);
        } else {
            rm = timeRm(b);
            ours = timeOurs(a);
        }
        if (ours < 0 || rm < 0) {
            std::fprintf(stderr, "a tree was not removed\n");
            return 1;
        }
        std::printf("round %d: STD_FILE_DeleteDirA %.3f s, rm -rf %.3f s, ratio %.3f\n", round + 1, ours, rm, ours / rm);
        oursTotal += ours;
        rmTotal += rm;
    }
    // Dividing the sums lets long rounds weigh more: 1 s against 2 s, then 6 s against 4 s, gives
    // 7 / 6 = 1.17, where the mean of the two ratios would be 1.0.
    const double ratio = oursTotal / rmTotal;
    std::printf("total: STD_FILE_DeleteDirA %.3f s, rm -rf %.3f s, ratio %.3f (limit 1.2)\n", oursTotal, rmTotal, ratio);

    if (depth > 0) {
        const std::string deep = work + "/deep";
        if (!makeChain(deep, depth)) {
            std::fprintf(stderr, "cannot build the deep chain\n");
            return 2;
        }
        const double seconds = timeOurs(deep);
        std::printf("depth %d: %s in %.3f s\n", depth, seconds < 0 ? "NOT removed" : "removed", seconds);
        if (seconds < 0)
            return 1;
    }
    rmdir(work.c_str());
    return ratio <= 1.2 ? 0 : 1;
}
