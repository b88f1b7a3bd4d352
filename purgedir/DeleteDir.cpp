#include "DeleteDir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kCacheName[] = "Kelvaro_backup_cache";
constexpr int kDirOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool lstat_mode(const char* path, mode_t* mode)
{
    struct stat info;
    if (::lstat(path, &info) != 0)
        return false;
    *mode = info.st_mode;
    return true;
}

bool remove_entry(int dirFd, const char* name, bool isDir);

struct DirEntry
{
    bool isDir;
    std::string name;
};

// One pass over the open directory in directory order; returns whether any
// entry was removed. The directory is read whole before it changes.
bool remove_entries(DIR* dir)
{
    std::vector<DirEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_special_dir(entry->d_name))
            entries.push_back({entry->d_type == DT_DIR, entry->d_name});
    }

    const int dirFd = ::dirfd(dir);
    bool removed = false;
    for (const DirEntry& entry : entries) {
        if (remove_entry(dirFd, entry.name.c_str(), entry.isDir))
            removed = true;
    }
    return removed;
}

// Empties and removes the directory `name` of dirFd, open at fd (taken over).
bool remove_dir_at(int dirFd, const char* name, int fd)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool done = false;
    for (;;) {
        const bool removed = remove_entries(dir);
        done = ::unlinkat(dirFd, name, AT_REMOVEDIR) == 0;
        // Entries a pass did not see (the directory changed while it was
        // read) are taken by another pass as long as passes make progress.
        if (done || errno != ENOTEMPTY || !removed)
            break;
        ::rewinddir(dir);
    }
    ::closedir(dir);
    return done;
}

// Removes the entry `name` of dirFd: a directory with everything in it,
// anything else, a symbolic link included, as the entry itself.
bool remove_entry(int dirFd, const char* name, bool isDir)
{
    if (!isDir) {
        if (::unlinkat(dirFd, name, 0) == 0)
            return true;
        if (errno != EISDIR && errno != EPERM)
            return false;
    }
    const int fd = ::openat(dirFd, name, kDirOpenFlags);
    if (fd < 0) {
        // Replaced by a non-directory since it was read: remove that.
        return (errno == ENOTDIR || errno == ELOOP) && ::unlinkat(dirFd, name, 0) == 0;
    }
    return remove_dir_at(dirFd, name, fd);
}

} // namespace

bool is_dir(const char* path)
{
    mode_t mode = 0;
    return lstat_mode(path, &mode) && S_ISDIR(mode);
}

bool is_file(const char* path)
{
    mode_t mode = 0;
    return lstat_mode(path, &mode) && S_ISREG(mode);
}

bool is_special_dir(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

std::string get_file_path(const std::string& dir, const std::string& name)
{
    std::string path = dir;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + name;
}

void delete_file(const char* path)
{
    if (!is_dir(path)) {
        ::unlink(path);
        return;
    }
    const int fd = ::open(path, kDirOpenFlags);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (remove_entries(dir))
        ::rewinddir(dir);
    ::closedir(dir);
}

int test()
{
    return -1;
}

void closeProgram()
{
}

std::string get_time_stamp(const std::tm& time)
{
    const char* format = "%04d%02d%02d%02d%02d%02d";
    const int year = time.tm_year + 1900;
    const int month = time.tm_mon + 1;
    const int length = std::snprintf(nullptr, 0, format, year, month, time.tm_mday,
                                     time.tm_hour, time.tm_min, time.tm_sec);
    std::string stamp(static_cast<size_t>(length), '\0');
    std::snprintf(&stamp[0], stamp.size() + 1, format, year, month, time.tm_mday,
                  time.tm_hour, time.tm_min, time.tm_sec);
    return stamp;
}

std::string get_user_home()
{
    const passwd* entry = ::getpwuid(::getuid());
    // Only an absolute home folder: a relative one would depend on the
    // working directory.
    if (!entry || !entry->pw_dir || entry->pw_dir[0] != '/')
        return std::string();
    return entry->pw_dir;
}

void deleteDir()
{
    std::string stamped;
    int result = -1;
    const std::string home = get_user_home();
    if (!home.empty()) {
        const std::string cache = get_file_path(home, kCacheName);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        stamped = cache + get_time_stamp(local);

        result = std::rename(cache.c_str(), stamped.c_str()) == 0 ? 0 : -1;
        delete_file(stamped.c_str());
        ::rmdir(stamped.c_str());
    }
    std::printf("cmd=========================%s=======execValue====%d\n", stamped.c_str(), result);
    std::fflush(stdout);
    std::exit(0);
}
