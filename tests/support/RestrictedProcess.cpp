/*
 * Makes limits and file permissions bind even when the tests run as root. The process class keeps
 * its settings in the parent and applies them in the forked child, so they must be set before the
 * start. call() forks for a function instead of a program. Both give up root through
 * dropPrivileges(), to the same user that handOver() gives files to.
 */
#include "RestrictedProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool nobody(uid_t& uid, gid_t& gid)
{
    const passwd* entry = ::getpwnam("nobody");
    if (!entry)
        return false;
    uid = entry->pw_uid;
    gid = entry->pw_gid;
    return true;
}

} // namespace

RestrictedProcess::RestrictedProcess(QObject* parent)
    : QProcess(parent)
{
}

void RestrictedProcess::setOpenFileLimit(int limit)
{
    m_openFileLimit = limit;
}

void RestrictedProcess::setUnprivileged(bool unprivileged)
{
    m_unprivileged = unprivileged;
}

void RestrictedProcess::setupChildProcess()
{
    if (m_openFileLimit > 0) {
        // Soft and hard limit are both lowered, so an unprivileged program cannot raise them
        // again.
        const rlimit limit{rlim_t(m_openFileLimit), rlim_t(m_openFileLimit)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::_exit(125);
    }
    if (m_unprivileged && Unprivileged::needed() && !Unprivileged::dropPrivileges())
        ::_exit(126);
}

namespace Unprivileged {

bool needed()
{
    return ::geteuid() == 0;
}

bool handOver(const QString& path)
{
    if (!needed())
        return true;
    uid_t uid;
    gid_t gid;
    if (!nobody(uid, gid))
        return false;
    bool ok = ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The lchown stands before "&& ok" so that one failure does not skip the remaining entries; it
    // changes a link itself, not its target.
    while (it.hasNext())
        ok = ::lchown(QFile::encodeName(it.next()).constData(), uid, gid) == 0 && ok;
    // The folders above must let the user pass.
    for (QString folder = QFileInfo(path).absolutePath(); folder != QLatin1String("/");
         folder = QFileInfo(folder).absolutePath()) {
        struct stat info;
        const QByteArray name = QFile::encodeName(folder);
        // Adds only the search bit for others: mode 0700 becomes 0701.
        if (::stat(name.constData(), &info) == 0 && !(info.st_mode & S_IXOTH))
            ok = ::chmod(name.constData(), (info.st_mode & 07777) | S_IXOTH) == 0 && ok;
    }
    return ok;
}

bool dropPrivileges()
{
    uid_t uid;
    gid_t gid;
    if (!nobody(uid, gid))
        return false;
    // Groups go first, because after setuid the process no longer has the right to change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        return false;
    return ::setuid(0) != 0; // there is no way back
}

int call(const std::function<int()>& work)
{
    if (!needed())
        return work();
    // Output still buffered at the fork would be written by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int result = dropPrivileges() ? work() : -1;
        // _exit does not flush stdio, so the work's output would be lost without this.
        std::fflush(nullptr);
        ::_exit(result < 0 ? 255 : result & 0xff);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A result of 3 comes back as 3; a negative one leaves the child as 255 and is -1 here, as is
    // death by a signal.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace Unprivileged
