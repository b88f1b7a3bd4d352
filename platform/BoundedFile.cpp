/*
 * Classifies a path and reads it within a size limit. Read asks Check first, then repeats the test
 * on the opened descriptor, and fills the caller's buffer only after every step has succeeded.
 */
#include "BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BoundedFile::Kind BoundedFile::Check(const QString& path, qint64 maxBytes)
{
    struct stat info;
    // ENOTDIR means a parent in the path is not a folder, so nothing can lie there. Other errors,
    // such as denied access, count as Refused.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR || path.isEmpty() ? Missing : Refused;
    return S_ISREG(info.st_mode) && qint64(info.st_size) <= maxBytes ? Regular : Refused;
}

bool BoundedFile::Read(const QString& path, QByteArray* contents, qint64 maxBytes)
{
    contents->clear();
    if (Check(path, maxBytes) != Regular)
        return false;
    // Opened without blocking, and checked again on the descriptor: the path
    // may have been swapped since.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Once opened with AutoCloseHandle, the QFile owns the descriptor and closes it on every later
    // return; before that it must be closed by hand.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || qint64(info.st_size) > maxBytes)
        return false;
    // One byte more than allowed is requested, so a file that grew after fstat shows up as too
    // large instead of being cut off silently.
    const QByteArray data = file.read(maxBytes + 1);
    if (data.size() > maxBytes || file.error() != QFileDevice::NoError)
        return false;
    *contents = data;
    return true;
}
