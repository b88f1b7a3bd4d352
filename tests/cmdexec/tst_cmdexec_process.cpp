/*
 * Exercises the process helpers (start, find, signal, pause) on real child processes and checks
 * their effects through waitpid, /proc and marker files. initTestCase copies the sleep program
 * under a name made from the test's own pid, and startNamedSleeper runs that copy, so searches and
 * kills by name have a target of their own. Waiting is done by polling with a limit, which turns a
 * hang into a failed check. Children are reaped as the tests go, because
 * killAllTreatsNameAsPatternOnly waits until the program has none left.
 */
#include "TestEnvironment.h"
#include "TreeHelper.h"

#include "std_objc.h"
#include "std_process.h"

#include <QtTest>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <thread>

using namespace TreeHelper;

namespace {

// Waits up to 30 seconds for a child to end; its raw status, or -1.
int waitForChild(pid_t pid)
{
    for (int i = 0; i < 3000; ++i) {
        int status = 0;
        // WNOHANG gives 0 while the child still runs, so the loop goes on. Once it gives the pid
        // the child is reaped, and a second call for the same pid ends at the -1 below.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        if (done < 0)
            return -1;
        QThread::msleep(10);
    }
    return -1;
}

// The condition may run up to 3000 times, 10 ms apart, so whatever it changes must bear repeating.
bool waitUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 3000; ++i) {
        if (condition())
            return true;
        QThread::msleep(10);
    }
    return false;
}

void markDone(void* flag)
{
    static_cast<std::atomic<bool>*>(flag)->store(true);
}

} // namespace

class TestCmdexecProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sleepDurations();
    void sleepNeverOverflows();
    void systemRunsShellLines();
    void createProcessRunsShellLines();
    void processExistMatchesShortNameExactly();
    void killAllByPattern();
    void killAllTreatsNameAsPatternOnly();
    void killByPid();
    void asyncTask();
    void createProcessWithArgument();
    void systemDescription();
    void placeholders();

private:
    pid_t startNamedSleeper();

    // Three letters and a pid of at most seven digits make ten characters, below the 15 that Linux
    // keeps of a process's short name, so the name is never cut.
    QString m_sleeperName;
    QString m_sleeperPath;
};

void TestCmdexecProcess::initTestCase()
{
    // A copy of sleep under a name no other process has.
    m_sleeperName = QStringLiteral("tdx%1").arg(getpid());
    m_sleeperPath = TestEnvironment::rootDir() + "/" + m_sleeperName;
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), m_sleeperPath));
    QFile::setPermissions(m_sleeperPath, QFile::ReadOwner | QFile::ExeOwner);
}

void TestCmdexecProcess::cleanupTestCase()
{
    QFile::remove(m_sleeperPath);
}

pid_t TestCmdexecProcess::startNamedSleeper()
{
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string path = local(m_sleeperPath);
        execl(path.c_str(), path.c_str(), "60", static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves out the exit handlers and the buffered output
        // that fork copied from the test program.
        _exit(127);
    }
    // Running once /proc shows its own name.
    const std::string name = local(m_sleeperName);
    // Until execl takes effect the child still carries the test program's name, and a search or
    // kill by the sleeper's name would miss it.
    waitUntil([&] { return STD_OBJC_ProcessExist(name); });
    return pid;
}

void TestCmdexecProcess::sleepDurations()
{
    QElapsedTimer timer;
    timer.start();
    ps_sleep(0);
    ps_sleep(-5);
    // Negating INT_MIN overflows, and read as unsigned it would mean a pause of over 24 days; like
    // 0 and -5 it must return at once.
    ps_sleep(INT_MIN);
    QVERIFY(timer.elapsed() < 500);
    timer.restart();
    ps_sleep(30);
    QVERIFY(timer.elapsed() >= 30);
}

void TestCmdexecProcess::sleepNeverOverflows()
{
    // 3 000 000 ms does not fit a 32-bit count of microseconds; the pause
    // must still be long, not turned into nothing.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The detached thread goes on sleeping after this test returns, so it holds shared pointers
    // and not references to locals.
    auto thread = std::make_shared<std::atomic<pid_t>>(0);
    std::thread([finished, thread] {
        thread->store(pid_t(::syscall(SYS_gettid)));
        ps_sleep(3000000);
        finished->store(true);
    }).detach();
    // The pause asked of the kernel, read once the thread waits in it.
    qint64 seconds = -1;
    QVERIFY(waitUntil([&] {
        if (finished->load())
            return true;
        const pid_t tid = thread->load();
        QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(tid));
        if (tid == 0 || !call.open(QIODevice::ReadOnly))
            return false;
        // The call's number and arguments; "running" while it runs.
        const QList<QByteArray> words = call.readAll().simplified().split(' ');
        if (words.size() < 5)
            return false;
        const long number = words.at(0).toLong();
        // Word 0 is the call's number, so argument n is word n: the request is the third argument
        // of clock_nanosleep and the first of nanosleep.
        int request = -1;
        if (number == SYS_clock_nanosleep)
            request = 3;
        else if (number == SYS_nanosleep)
            request = 1;
        if (request < 0)
            return false;
        const quintptr address = quintptr(words.at(request).mid(2).toULongLong(nullptr, 16));
        // The sleeping thread belongs to this process, so the address from /proc can be followed
        // directly.
        seconds = reinterpret_cast<const timespec*>(address)->tv_sec;
        return true;
    }));
    QVERIFY(!finished->load());
    // 3 000 000 ms are 3000 s; the check leaves one second of slack.
    QVERIFY2(seconds >= 2999, qPrintable(QString::number(seconds)));
}

void TestCmdexecProcess::systemRunsShellLines()
{
    int pid = -1;
    int status = -1;
    QCOMPARE(STD_OBJC_System(nullptr, &pid, true, &status), -1);
    QCOMPARE(pid, -1);

    // The return value tells that the shell ran, not how the line ended: a missing program still
    // gives 0, and the shell's 127 arrives in status.
    QCOMPARE(STD_OBJC_System("/nonexistent/program-xyz 2>/dev/null", &pid, true, &status), 0);
    QVERIFY(pid > 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 127);

    const QString marker = TestEnvironment::rootDir() + "/system-marker";
    status = -1;
    QCOMPARE(STD_OBJC_System(("echo ran > '" + local(marker) + "'").c_str(), &pid, false, &status), 0);
    QCOMPARE(status, 0);
    QVERIFY(pid > 0);
    // Without waiting, the shell is left to the caller to reap; the marker may be read only after
    // that.
    QCOMPARE(waitForChild(pid), 0);
    QCOMPARE(readFile(marker), QByteArray("ran\n"));
}

void TestCmdexecProcess::createProcessRunsShellLines()
{
    int pid = 0;
    QVERIFY(ps_createProcess("/nonexistent/program-xyz 2>/dev/null", &pid, true));
    QVERIFY(pid > 0);
    QCOMPARE(waitpid(pid, nullptr, WNOHANG), -1); // already reaped

    pid = 0;
    QElapsedTimer timer;
    timer.start();
    // exec puts sleep in the shell's place, so pid is the sleeper itself and the kill below leaves
    // no orphan. Returning within 30 seconds of a 60-second sleep shows that the call did not
    // wait.
    QVERIFY(ps_createProcess("exec sleep 60", &pid, false));
    QVERIFY(timer.elapsed() < 30000);
    QVERIFY(pid > 0);
    kill(pid, SIGKILL);
    QVERIFY(waitForChild(pid) != -1);
}

void TestCmdexecProcess::processExistMatchesShortNameExactly()
{
    const pid_t pid = startNamedSleeper();
    const std::string name = local(m_sleeperName);
    QVERIFY(STD_OBJC_ProcessExist(name));
    QVERIFY(ps_ExistProcess(name.c_str()));
    std::string upper = name;
    upper[0] = 'T';
    QVERIFY(!STD_OBJC_ProcessExist(upper));
    QVERIFY(!STD_OBJC_ProcessExist(name.substr(0, name.size() - 1)));
    // The running name is a prefix of this one, as the shortened name above is a prefix of the
    // running one; neither may match.
    QVERIFY(!STD_OBJC_ProcessExist(name + "-and-more-than-sixteen"));
    QVERIFY(!ps_ExistProcess(""));
    QVERIFY(!ps_ExistProcess(nullptr));
    kill(pid, SIGKILL);
    waitForChild(pid);
}

void TestCmdexecProcess::killAllByPattern()
{
    QVERIFY(!ps_killAllProcess(nullptr));
    QVERIFY(!ps_killAllProcess(""));
    // True does not mean that something was killed: a pattern without a match succeeds too, while
    // null and empty patterns are refused.
    QVERIFY(ps_killAllProcess("^no-such-process-name-x$"));
    QVERIFY(ps_killAllProcess("((")); // not a pattern: matches nothing

    const pid_t pid = startNamedSleeper();
    QVERIFY(ps_killAllProcess(("^" + local(m_sleeperName) + "$").c_str()));
    const int status = waitForChild(pid);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGTERM);
}

void TestCmdexecProcess::killAllTreatsNameAsPatternOnly()
{
    const QString marker = TestEnvironment::rootDir() + "/kill-marker";
    const std::string name = "x; touch '" + local(marker) + "' \"$HOME\"";
    // Passed through a shell, this name would end one command at the semicolon and create the
    // marker with the next.
    QVERIFY(ps_killAllProcess(name.c_str()));
    // A shell it started, had it started one, has ended by the time this
    // program has no child left.
    QVERIFY(waitUntil([] { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }));
    QVERIFY(!present(marker));
}

void TestCmdexecProcess::killByPid()
{
    // To kill(2), 0 means the caller's process group and -1 every process it may signal. That the
    // test goes on after these four calls shows that neither value got there.
    QVERIFY(ps_killProcess(0));
    QVERIFY(ps_killProcess(-1));
    STD_OBJC_KillProcessByPid(0);
    STD_OBJC_KillProcessByPid(-1);

    pid_t pid = startNamedSleeper();
    QVERIFY(ps_killProcess(pid));
    int status = waitForChild(pid);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGKILL);

    pid = startNamedSleeper();
    // This call asks the process to end with SIGTERM, whereas ps_killProcess above forces it with
    // SIGKILL.
    STD_OBJC_KillProcessByPid(pid);
    status = waitForChild(pid);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGTERM);
}

void TestCmdexecProcess::asyncTask()
{
    // Static, so that a task running late, after the wait has given up, still finds the flag
    // alive.
    static std::atomic<bool> done{false};
    STD_OBJC_ExcuteAsyncTask(nullptr, &done);
    STD_OBJC_ExcuteAsyncTask(markDone, &done);
    QVERIFY(waitUntil([] { return done.load(); }));
}

void TestCmdexecProcess::createProcessWithArgument()
{
    const QString file = TestEnvironment::rootDir() + "/created by touch";
    // The spaces in the file name show that the argument reaches the program as one word. The call
    // may return before touch has run, hence the wait.
    QVERIFY(STD_OBJC_CreateProcess("/usr/bin/touch", local(file)));
    QVERIFY(waitUntil([&] { return present(file); }));
    QVERIFY(!STD_OBJC_CreateProcess("/nonexistent/program", "x"));
}

void TestCmdexecProcess::systemDescription()
{
    struct utsname info;
    QCOMPARE(uname(&info), 0);
    QCOMPARE(GetOSXVersion(), std::string(info.release) + info.sysname);
    QCOMPARE(QString::fromStdString(STD_OBJC_GetCurrentAppPath()), QCoreApplication::applicationFilePath());
}

void TestCmdexecProcess::placeholders()
{
    std::vector<int> ids{1, 2, 3};
    // Reports success yet empties the list, so a caller cannot tell this from a system without
    // processes. The false results below leave their output strings as they were.
    QVERIFY(ps_getAllProcessID(ids));
    QVERIFY(ids.empty());
    std::string name = "kept";
    QVERIFY(!ps_getProcessNameByID(1, name));
    QCOMPARE(name, std::string("kept"));
    QVERIFY(!ps_loadLibrary("libc.so.6"));
    QVERIFY(!ps_getProcAddress(static_cast<void*>(&ids), "main"));
    QVERIFY(!ps_getProcAddress("libc.so.6", 16));
    std::string value = "kept";
    QVERIFY(!ps_getEnv("HOME", value));
    QCOMPARE(value, std::string("kept"));
    QVERIFY(!ps_addEnv("CMDEXEC_TEST", "1"));
    QVERIFY(!qEnvironmentVariableIsSet("CMDEXEC_TEST"));
    std::vector<std::string> first{"a"};
    std::vector<std::string> second;
    QVERIFY(!ps_killProcessWhenPathInFolder(first, second));
}

TIDRA_TEST_MAIN(TestCmdexecProcess)
#include "tst_cmdexec_process.moc"
