// Removal time of purgedir against "rm -rf" on identical trees.
//
//   bench_purgedir [work folder] [rounds]
//
// Each round builds two identical caches of 100 000 files, then removes one
// with "rm -rf" and the other with purgedir (the order alternates); both run
// as processes. Prints the medians and their
// ratio for two layouts: 256 hashed sub-folders, as a backup has, and one
// flat folder. The work folder defaults to /dev/shm, where no disk
// write-back blurs the figures.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const int kFiles = 100000;
const char kCacheName[] = "Kelvaro_backup_cache";

// Ends the process at once, so whatever was built in the work folder stays there.
void fail(const std::string& what)
{
    std::fprintf(stderr, "bench_purgedir: %s\n", what.c_str());
    std::exit(1);
}

// An existing folder is an error too, so a tree is never built on top of leftovers.
void makeDir(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0)
        fail("cannot create " + path);
}

void writeFile(const std::string& path, const std::string& content)
{
    // O_EXCL makes a name that is already there an error, so the file count of a tree is exact. A
    // short write counts as a failure as well.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        fail("cannot write " + path);
    ::close(fd);
}

// With one folder the files go straight into `root`; otherwise the sub-folders are made first,
// named 00 to ff for 256.
void buildTree(const std::string& root, int folders)
{
    makeDir(root);
    const std::string content(64, 'k');
    char name[64];
    for (int folder = 0; folder < folders; ++folder) {
        std::snprintf(name, sizeof name, "/%02x", folder);
        if (folders > 1)
            makeDir(root + name);
    }
    for (int i = 0; i < kFiles; ++i) {
        // Deals the files out in turn: 100000 over 256 folders gives 391 files in the first 160
        // and 390 in the rest. File 300 goes to folder 44, so its path starts with /2c/0000012c,
        // followed by 300 padded to 32 digits.
        const int folder = i % folders;
        if (folders > 1)
            std::snprintf(name, sizeof name, "/%02x/%08x%032d", folder, i, i);
        else
            std::snprintf(name, sizeof name, "/%08x%032d", i, i);
        writeFile(root + name, content);
    }
}

bool exists(const std::string& path)
{
    // lstat() does not follow links, so a dangling link still counts as existing.
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Runs the program and returns the seconds it took; its output goes to the
// file named by outputPath when given.
double timeRun(const std::vector<std::string>& args, char** env, const char* outputPath)
{
    // The pointers lead into `args`, which must stay unchanged until the program has been started.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child as its standard output; without a path the child shares ours.
    if (outputPath)
        posix_spawn_file_actions_addopen(&actions, 1, outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);

    // The clock covers starting the process, its work and its exit, for both programs alike.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn() does not search PATH, so args[0] has to be a path; it returns an error number,
    // not -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env) != 0)
        fail("cannot start " + args[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    // A program ended by a signal is a failure too, so no time of a broken run gets into the
    // medians.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(args[0] + " failed");
    return std::chrono::duration<double>(end - start).count();
}

// Needs at least one value. An even count gives the mean of the middle two: 1, 2, 4, 9 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// A file that cannot be opened gives an empty text, which the caller then reports because the
// success mark is absent.
std::string readFile(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, count);
        std::fclose(file);
    }
    return text;
}

// Makes its folders anew and removes them at the end, because the next layout uses the same names
// and makeDir() accepts no existing folder.
void runLayout(const std::string& work, const char* layout, int folders, int rounds)
{
    const std::string home = work + "/home";
    const std::string rmParent = work + "/rm";
    const std::string outputPath = work + "/purgedir.out";
    makeDir(home);
    makeDir(rmParent);

    // Both programs get this environment, so rm also bears the cost of loading the preloaded
    // library.
    std::vector<std::string> envStrings = {"LD_PRELOAD=" PURGEDIR_FAKEPW, "PURGEDIR_TEST_PW_DIR=" + home,
                                           "PATH=/usr/bin:/bin"};
    // Points into envStrings, which must not change from here on.
    std::vector<char*> env;
    for (std::string& entry : envStrings)
        env.push_back(&entry[0]);
    env.push_back(nullptr);

    std::vector<double> rmTimes;
    std::vector<double> purgeTimes;
    for (int round = 0; round < rounds; ++round) {
        const std::string purgeTree = home + "/" + kCacheName;
        const std::string rmTree = rmParent + "/" + kCacheName;
        buildTree(purgeTree, folders);
        buildTree(rmTree, folders);
        // Both trees on disk before the clock starts, so neither removal
        // pays for writing back the other's files.
        ::sync();

        auto runRm = [&] { rmTimes.push_back(timeRun({"/bin/rm", "-rf", rmTree}, env.data(), nullptr)); };
        auto runPurge = [&] {
            // No path is passed; the home folder reaches the program only through
            // PURGEDIR_TEST_PW_DIR.
            purgeTimes.push_back(timeRun({PURGEDIR_PROGRAM}, env.data(), outputPath.c_str()));
            const std::string line = readFile(outputPath);
            if (line.find("=======execValue====0\n") == std::string::npos)
                fail("purgedir reported: " + line);
            // The path is what stands between the first 28 characters and the mark: with the mark
            // at position 70, 42 characters. The check above has made sure that the mark is there.
            const std::string stamped = line.substr(28, line.find("=======execValue") - 28);
            if (exists(stamped) || exists(purgeTree))
                fail("purgedir left " + stamped);
        };
        // Even rounds start with purgedir, odd ones with rm, so neither always has the advantage
        // of going first.
        if (round % 2) {
            runRm();
            runPurge();
        } else {
            runPurge();
            runRm();
        }
        if (exists(rmTree))
            fail("rm -rf left " + rmTree);
        std::printf("  %s round %d: rm -rf %.3f s, purgedir %.3f s\n", layout, round + 1, rmTimes.back(),
                    purgeTimes.back());
        std::fflush(stdout);
    }
    // Entry i of both lists comes from the same round. The two ratios can differ: rm 1.0, 2.0, 4.0
    // and purgedir 0.5, 1.2, 1.6 give 1.2 / 2.0 = 0.60 for the medians, but 0.50 as the median of
    // 0.5, 0.6 and 0.4. Below 1 purgedir is the faster.
    std::vector<double> ratios;
    for (size_t i = 0; i < rmTimes.size(); ++i)
        ratios.push_back(purgeTimes[i] / rmTimes[i]);
    std::printf("%s, %d files, median of %d rounds: rm -rf %.3f s, purgedir %.3f s, "
                "ratio %.2f (median of the round ratios %.2f)\n",
                layout, kFiles, rounds, median(rmTimes), median(purgeTimes),
                median(purgeTimes) / median(rmTimes), median(ratios));
    ::unlink(outputPath.c_str());
    ::rmdir(home.c_str());
    ::rmdir(rmParent.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::string base = argc > 1 ? argv[1] : (exists("/dev/shm") ? "/dev/shm" : "/tmp");
    // Text that is no number gives 0 and so one round; median() needs at least that.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // mkdtemp() replaces the six X in place, so it needs a writable string, and `work` then holds
    // the real name.
    std::string work = base + "/bench_purgedir.XXXXXX";
    if (!::mkdtemp(&work[0]))
        fail("cannot create a folder in " + base);

    runLayout(work, "256 hashed folders", 256, rounds);
    runLayout(work, "one flat folder", 1, rounds);
    ::rmdir(work.c_str());
    return 0;
}
