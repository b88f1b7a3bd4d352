#include "CTreeRemover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Directories nearer the top than this keep their descriptor open while the
// walk is below them; deeper ones are reopened through "..".
constexpr size_t kOpenAncestors = 64;

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

struct Frame
{
    int fd;
    dev_t dev;
    ino_t ino;
    std::string name;                 // name within the parent directory
    std::vector<std::string> subdirs; // still to be removed
    bool scanned;
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Opens a directory by a path of any length; intermediate links are followed
// as the system does for a path.
int openDirectoryPath(const std::string& path)
{
    int fd = open(path.c_str(), kDirFlags);
    if (fd >= 0 || errno != ENAMETOOLONG)
        return fd;
    fd = open(path[0] == '/' ? "/" : ".", kDirFlags);
    size_t start = 0;
    while (fd >= 0 && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start) {
            const std::string part = path.substr(start, end - start);
            const int next = openat(fd, part.c_str(), kDirFlags);
            const int error = errno;
            close(fd);
            fd = next;
            errno = error;
        }
        start = end + 1;
    }
    return fd;
}

bool entryExists(int parentFd, const std::string& name)
{
    struct stat st;
    return fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Unlinks every entry of the open directory that is not a directory and
// collects the names of the sub-directories.
void scanDirectory(int fd, std::vector<std::string>& subdirs)
{
    const int listFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0)
        return;
    DIR* dir = fdopendir(listFd);
    if (!dir) {
        close(listFd);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (isDotOrDotDot(name))
            continue;
        bool isDir = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            isDir = S_ISDIR(st.st_mode);
        }
        if (!isDir && unlinkat(fd, name, 0) == 0)
            continue;
        // A directory, or an entry that turned into one since it was listed.
        if (isDir || errno == EISDIR || errno == EPERM)
            subdirs.emplace_back(name);
    }
    closedir(dir);
}

// Reopens the parent of the directory open at childFd, provided it is still
// the directory the walk came from.
int reopenParent(int childFd, dev_t dev, ino_t ino)
{
    const int fd = openat(childFd, "..", kDirFlags);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_dev != dev || st.st_ino != ino) {
        close(fd);
        return -1;
    }
    return fd;
}

void closeFrames(std::vector<Frame>& stack)
{
    for (Frame& frame : stack) {
        if (frame.fd >= 0)
            close(frame.fd);
    }
    stack.clear();
}

} // namespace

bool CTreeRemover::remove(const std::string& path)
{
    if (path.empty())
        return true;
    if (path.find_first_not_of('/') == std::string::npos)
        return false; // never the root
    const size_t slash = path.rfind('/');
    std::string parent;
    std::string name;
    if (slash == std::string::npos) {
        parent = ".";
        name = path;
    } else {
        parent = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    if (name.empty() || isDotOrDotDot(name.c_str()))
        return false;

    const int parentFd = openDirectoryPath(parent);
    if (parentFd < 0)
        return errno == ENOENT || errno == ENOTDIR;

    const int rootFd = openat(parentFd, name.c_str(), kDirFlags | O_NOFOLLOW);
    if (rootFd >= 0)
        removeTree(parentFd, name, rootFd);
    else if (errno == ENOTDIR || errno == ELOOP)
        unlinkat(parentFd, name.c_str(), 0); // a file or a link: only the entry goes
    else if (errno != ENOENT)
        unlinkat(parentFd, name.c_str(), AT_REMOVEDIR); // unreadable, perhaps empty

    const bool gone = !entryExists(parentFd, name);
    close(parentFd);
    return gone;
}

bool CTreeRemover::removeTree(int parentFd, const std::string& name, int rootFd)
{
    std::vector<Frame> stack;
    struct stat st;
    if (fstat(rootFd, &st) != 0) {
        close(rootFd);
        return false;
    }
    stack.push_back(Frame{rootFd, st.st_dev, st.st_ino, name, {}, false});

    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.scanned) {
            scanDirectory(top.fd, top.subdirs);
            top.scanned = true;
        }
        if (!top.subdirs.empty()) {
            const std::string child = std::move(top.subdirs.back());
            top.subdirs.pop_back();
            const int childFd = openat(top.fd, child.c_str(), kDirFlags | O_NOFOLLOW);
            if (childFd < 0) {
                if (errno == ENOTDIR || errno == ELOOP)
                    unlinkat(top.fd, child.c_str(), 0); // swapped for a link or a file
                else if (errno != ENOENT)
                    unlinkat(top.fd, child.c_str(), AT_REMOVEDIR);
                continue;
            }
            if (fstat(childFd, &st) != 0) {
                close(childFd);
                continue;
            }
            if (stack.size() >= kOpenAncestors) {
                close(top.fd);
                top.fd = -1;
            }
            stack.push_back(Frame{childFd, st.st_dev, st.st_ino, child, {}, false});
            continue;
        }

        // Every entry is handled: leave the directory and remove it.
        Frame done = std::move(stack.back());
        stack.pop_back();
        int upFd = parentFd;
        if (!stack.empty()) {
            Frame& parent = stack.back();
            if (parent.fd < 0)
                parent.fd = reopenParent(done.fd, parent.dev, parent.ino);
            if (parent.fd < 0) {
                // The tree was moved under the walk; stop rather than guess.
                close(done.fd);
                closeFrames(stack);
                return false;
            }
            upFd = parent.fd;
        }
        close(done.fd);
        unlinkat(upFd, done.name.c_str(), AT_REMOVEDIR);
    }
    return true;
}
