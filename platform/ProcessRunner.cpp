/*
 * Starts other programs, either waiting for their result or leaving them to run alone. Callers
 * reach it through instance(), which prefers a replacement set by setInstance() over the built-in
 * runner. startHelper() goes through the virtual startDetached(), so a replacement sees helpers as
 * well.
 */
#include "ProcessRunner.h"

#include "AppPaths.h"

#include <QAtomicPointer>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
QAtomicPointer<ProcessRunner> g_customRunner;
} // namespace

ProcessRunner::~ProcessRunner() = default;

int ProcessRunner::run(const QString& program, const QStringList& arguments, QByteArray* output, int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Keeps error messages out of the output the caller receives.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    // Starting and finishing are each given the full timeoutMs.
    if (!process.waitForStarted(timeoutMs))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Gives the killed process up to a second to be collected before the QProcess is
        // destroyed.
        process.waitForFinished(1000);
        return -1;
    }
    // Filled before the exit status is tested, so a crashed program's output is still returned
    // along with -1.
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Spawned (vfork and exec: the child runs no code of ours, so it cannot
// block on a lock another thread held at the fork), never waited for by the
// caller; a thread of its own reaps it.
bool ProcessRunner::startDetached(const QString& program, const QStringList& arguments)
{
    std::vector<std::string> words;
    words.push_back(QFile::encodeName(program).toStdString());
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument).toStdString());
    // Pointers are taken only once words is complete, since adding a string could move the earlier
    // ones.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated; without it the ended child would
        // stay a zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool ProcessRunner::startHelper(const QString& name)
{
    // The path contains a slash, so the helper is not searched for in PATH.
    return startDetached(AppPaths::executableDir() + QLatin1Char('/') + name, QStringList());
}

ProcessRunner* ProcessRunner::instance()
{
    static ProcessRunner real;
    ProcessRunner* custom = g_customRunner.loadAcquire();
    return custom ? custom : &real;
}

void ProcessRunner::setInstance(ProcessRunner* runner)
{
    // The release store pairs with the acquire load in instance(), so another thread sees the
    // runner fully built.
    g_customRunner.storeRelease(runner);
}
