#include "ProcessTable.h"

#include "ProcessRunner.h"

#include <QAtomicPointer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
QAtomicPointer<ProcessTable> g_customTable;

// The start of a small file of /proc (its first 4 KiB).
QByteArray readSmallFile(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    char buffer[4096];
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return length > 0 ? QByteArray(buffer, int(length)) : QByteArray();
}
} // namespace

ProcessTable::~ProcessTable() = default;

// Read with plain system calls: the watcher lists every process once a
// second for the life of the program, so the list must cost next to nothing.
QList<ProcessInfo> ProcessTable::processes()
{
    QList<ProcessInfo> result;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return result;
    char path[64];
    char target[PATH_MAX];
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long long pid = std::strtoll(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        ProcessInfo info;
        info.pid = pid;
        std::snprintf(path, sizeof path, "/proc/%lld/exe", pid);
        const ssize_t length = ::readlink(path, target, sizeof target);
        if (length > 0 && size_t(length) < sizeof target) {
            info.executablePath = QString::fromLocal8Bit(target, int(length));
        } else if (errno == EACCES || errno == EPERM) {
            // Another user's process: its command line still names it. (A
            // kernel thread or a zombie has neither link nor command line.)
            std::snprintf(path, sizeof path, "/proc/%lld/cmdline", pid);
            info.executablePath = QString::fromLocal8Bit(readSmallFile(path).split('\0').value(0));
        }
        if (info.executablePath.isEmpty()) {
            std::snprintf(path, sizeof path, "/proc/%lld/comm", pid);
            info.name = QString::fromLocal8Bit(readSmallFile(path)).trimmed();
        } else {
            info.name = info.executablePath.mid(info.executablePath.lastIndexOf(QLatin1Char('/')) + 1);
        }
        result.append(info);
    }
    ::closedir(proc);
    return result;
}

QList<ProcessInfo> ProcessTable::processesOf(const QString& executablePath)
{
    QList<ProcessInfo> running;
    if (executablePath.isEmpty() || ::access(QFile::encodeName(executablePath).constData(), F_OK) != 0)
        return running;
    for (const ProcessInfo& process : processes()) {
        if (process.executablePath == executablePath)
            running.append(process);
    }
    return running;
}

bool ProcessTable::sendSignal(qint64 pid, int signalNumber)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), signalNumber) == 0;
}

bool ProcessTable::killByExactName(const QString& name)
{
    if (name.isEmpty())
        return false;
    // Not waited for: pkill reads the whole process list, which on a loaded
    // machine takes long, and its callers are on the GUI thread.
    return ProcessRunner::instance()->startDetached(QStringLiteral("pkill"), {QStringLiteral("-x"), name});
}

ProcessTable* ProcessTable::instance()
{
    static ProcessTable real;
    ProcessTable* custom = g_customTable.loadAcquire();
    return custom ? custom : &real;
}

void ProcessTable::setInstance(ProcessTable* table)
{
    g_customTable.storeRelease(table);
}
