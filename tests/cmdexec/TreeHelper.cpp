/*
 * Builds and inspects small file trees for tests. Paths arrive as QString and pass through local()
 * into the file system's byte encoding wherever a POSIX call takes them. present and isLink use
 * lstat, so they see a link itself and not its target. makeDir and makeFile ignore failures, while
 * makeLink aborts the test program.
 */
#include "TreeHelper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TreeHelper {

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void makeDir(const QString& path)
{
    QDir().mkpath(path);
}

void makeFile(const QString& path, const QByteArray& content)
{
    // The parent folders come first, so a test can name a nested file in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void makeLink(const QString& target, const QString& link)
{
    if (symlink(local(target).c_str(), local(link).c_str()) != 0)
        qFatal("symlink failed");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool present(const QString& path)
{
    struct stat st;
    return lstat(local(path).c_str(), &st) == 0;
}

bool isLink(const QString& path)
{
    struct stat st;
    return lstat(local(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool makeDeepChain(const QString& root, int depth)
{
    int fd = open(local(root).c_str(), O_RDONLY | O_DIRECTORY);
    // Each step is relative to an open descriptor, so no call sees a path longer than one name,
    // however deep the chain.
    for (int i = 0; i < depth && fd >= 0; ++i) {
        if (mkdirat(fd, "d", 0755) != 0) {
            close(fd);
            return false;
        }
        const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

QByteArray treeHash(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // A link is tested for first, since isDir would answer for its target.
        QString entry = path.mid(root.size()) + QLatin1Char('|');
        if (info.isSymLink())
            entry += QStringLiteral("link:") + info.symLinkTarget();
        else if (info.isDir())
            entry += QStringLiteral("dir");
        else
            entry += QStringLiteral("file:") + QString::fromLatin1(readFile(path).toHex());
        entries << entry;
    }
    // Directory order is arbitrary; without sorting, equal trees could hash differently.
    entries.sort();
    // A missing root gives a word of its own, so it differs from an empty folder.
    if (!present(root))
        return QByteArray("missing");
    return QCryptographicHash::hash(entries.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex();
}

} // namespace TreeHelper
