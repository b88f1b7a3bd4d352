#include "CTreeRemover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Directories nearer the top than this keep their descriptor open while the
// walk is below them; deeper ones are reopened through "..". When the
// process runs out of descriptors all of them are given up.
constexpr size_t kOpenAncestors = 16;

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

bool outOfDescriptors()
{
    return errno == EMFILE || errno == ENFILE;
}

bool entryExists(int parentFd, const std::string& name)
{
    struct stat st;
    return fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Unlinks every entry of the open directory that is not a directory and
// collects the names of the sub-directories; the name of the first entry
// that cannot be removed goes to failed. False when the directory could not
// be read (errno tells why).
bool scanDirectory(int fd, std::vector<std::string>& subdirs, std::string& failed)
{
    const int listFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0)
        return false;
    DIR* dir = fdopendir(listFd);
    if (!dir) {
        const int error = errno;
        close(listFd);
        errno = error;
        return false;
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
        else if (failed.empty())
            failed = name;
    }
    closedir(dir);
    return true;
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

// Gives up the descriptors of every directory above the current one; they
// are reopened through ".." on the way back up.
void releaseAncestors(std::vector<Frame>& stack)
{
    for (size_t i = 0; i + 1 < stack.size(); ++i) {
        if (stack[i].fd >= 0) {
            close(stack[i].fd);
            stack[i].fd = -1;
        }
    }
}

// The path of name inside the directory at the top of the stack.
std::string pathOf(const std::string& root, const std::vector<Frame>& stack, const std::string& name)
{
    std::string path = root;
    for (size_t i = 1; i < stack.size(); ++i)
        path += '/' + stack[i].name;
    if (!name.empty())
        path += '/' + name;
    return path;
}

} // namespace

bool CTreeRemover::remove(const std::string& path, std::string* firstLeft)
{
    std::string left;
    const bool gone = removePath(path, left);
    if (firstLeft)
        *firstLeft = gone ? std::string() : (left.empty() ? path : left);
    return gone;
}

bool CTreeRemover::removePath(const std::string& path, std::string& left)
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
        removeTree(parentFd, path, name, rootFd, left);
    else if (errno == ENOTDIR || errno == ELOOP)
        unlinkat(parentFd, name.c_str(), 0); // a file or a link: only the entry goes
    else if (errno != ENOENT)
        unlinkat(parentFd, name.c_str(), AT_REMOVEDIR); // unreadable, perhaps empty

    const bool gone = !entryExists(parentFd, name);
    close(parentFd);
    return gone;
}

void CTreeRemover::removeTree(int parentFd, const std::string& path, const std::string& name, int rootFd,
                              std::string& left)
{
    std::vector<Frame> stack;
    struct stat st;
    if (fstat(rootFd, &st) != 0) {
        close(rootFd);
        return;
    }
    stack.push_back(Frame{rootFd, st.st_dev, st.st_ino, name, {}, false});
    const auto noteLeft = [&](const std::string& entry) {
        if (left.empty())
            left = pathOf(path, stack, entry);
    };

    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.scanned) {
            std::string failed;
            if (!scanDirectory(top.fd, top.subdirs, failed) && outOfDescriptors()) {
                releaseAncestors(stack);
                scanDirectory(top.fd, top.subdirs, failed);
            }
            if (!failed.empty())
                noteLeft(failed);
            top.scanned = true;
        }
        if (!top.subdirs.empty()) {
            const std::string child = std::move(top.subdirs.back());
            top.subdirs.pop_back();
            int childFd = openat(top.fd, child.c_str(), kDirFlags | O_NOFOLLOW);
            if (childFd < 0 && outOfDescriptors()) {
                releaseAncestors(stack);
                childFd = openat(top.fd, child.c_str(), kDirFlags | O_NOFOLLOW);
            }
            if (childFd < 0) {
                bool removed = false;
                if (errno == ENOTDIR || errno == ELOOP)
                    removed = unlinkat(top.fd, child.c_str(), 0) == 0; // swapped for a link or a file
                else if (errno != ENOENT)
                    removed = unlinkat(top.fd, child.c_str(), AT_REMOVEDIR) == 0;
                else
                    removed = true;
                if (!removed)
                    noteLeft(child);
                continue;
            }
            if (fstat(childFd, &st) != 0) {
                close(childFd);
                noteLeft(child);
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
                noteLeft(done.name);
                closeFrames(stack);
                return;
            }
            upFd = parent.fd;
        }
        close(done.fd);
        if (unlinkat(upFd, done.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            noteLeft(stack.empty() ? std::string() : done.name);
    }
}
