#include "DeleteDir.h"

#include "CTreeRemover.h"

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

bool lstat_mode(const char* path, mode_t* mode)
{
    struct stat info;
    if (::lstat(path, &info) != 0)
        return false;
    *mode = info.st_mode;
    return true;
}

// Renames from to to unless something is already at to: an entry that
// holds the name is never replaced.
bool rename_no_replace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that flag: claim the name first.
    if (!is_dir(from))
        return ::link(from, to) == 0 && ::unlink(from) == 0;
    if (::mkdir(to, 0700) != 0)
        return false;
    if (std::rename(from, to) == 0) // replaces only the empty folder made here
        return true;
    ::rmdir(to);
    return false;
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
    DIR* dir = ::opendir(path);
    if (!dir)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_special_dir(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : names)
        CTreeRemover::remove(get_file_path(path, name));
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

        // Only what was renamed here is removed: an entry that already
        // holds the stamped name stays, and so does the cache.
        if (rename_no_replace(cache.c_str(), stamped.c_str())) {
            std::string left;
            result = CTreeRemover::remove(stamped, &left) ? 0 : -1;
            if (result != 0)
                std::fprintf(stderr, "purgedir: not removed: %s\n", left.c_str());
        }
    }
    std::printf("cmd=========================%s=======execValue====%d\n", stamped.c_str(), result);
    std::fflush(stdout);
    std::exit(0);
}
