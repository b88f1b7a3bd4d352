/*
 * Carries out file and directory work with stdio, POSIX calls and the system's cp and mv, on paths
 * taken by value so that a function can tidy its own copy. Whole-file reads go through one helper
 * that measures the open stream and then loads it; the file digest and the template loader build
 * on that. One recursive listing routine also answers the size, file-list and emptiness queries.
 * Tree removal is handed to CTreeRemover and hashing to CSha1.
 */
#include "std_file.h"

#include "CSha1.h"
#include "CTreeRemover.h"
#include "std_path.h"
#include "std_string.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

constexpr size_t kCopyBlock = 4096;

// Size of an open file, or -1 when it cannot be measured or exceeds an int.
long long measure(FILE* file)
{
    // Leaves the position at the end of the file, so a caller that goes on to read must rewind
    // first.
    if (fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(file);
    // INT_MAX itself is refused too, so that the size plus a terminating zero byte still fits an
    // int.
    if (end < 0 || end > INT_MAX - 1)
        return -1;
    return end;
}

int fileSize(const std::string& path, const char* mode)
{
    FILE* file = STD_FILE_OpenA(path, mode);
    if (!file)
        return 0;
    const long long size = measure(file);
    std::fclose(file);
    // The cast loses nothing: measure() gives -1 or a value below INT_MAX.
    return static_cast<int>(size);
}

// Takes over file and closes it on every path, so the caller must not use it afterwards. len is
// written only when a buffer is returned.
char* STD_FILE_ReadBufImp(FILE* file, int* len)
{
    const long long size = measure(file);
    if (size <= 0) {
        std::fclose(file);
        return nullptr;
    }
    std::rewind(file);
    // The zeroed extra byte ends the text, and after a short read the rest of the buffer is zero
    // instead of random memory.
    char* buffer = static_cast<char*>(std::calloc(size_t(size) + 1, 1));
    if (buffer)
        (void)std::fread(buffer, 1, size_t(size), file);
    std::fclose(file);
    if (buffer && len)
        *len = static_cast<int>(size);
    return buffer;
}

// Runs program with the arguments (no shell) and waits for it; false when
// it could not be started.
bool runProgram(const char* program, std::vector<std::string> arguments, int* pid)
{
    // The pointers lead into arguments, which is this function's own copy and must not change
    // until the program has been spawned.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    if (pid)
        *pid = child;
    // The status is collected only to reap the child. True means that the program was started, so
    // callers look at the destination afterwards.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

std::string digestText(const CSha1::Digest& digest)
{
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        // The high four bits come first: 0x3A becomes "3a".
        text += hex[byte >> 4];
        text += hex[byte & 0x0F];
    }
    return text;
}

// Some file systems report DT_UNKNOWN, and then lstat decides. A link to a directory counts as a
// file either way, which keeps a recursive listing from going round in circles through links.
bool isDirectoryEntry(const dirent* entry, const std::string& path)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_DIR;
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

FILE* STD_FILE_OpenA(std::string path, std::string mode)
{
    return std::fopen(path.c_str(), mode.c_str());
}

bool STD_FILE_EnsureDirExistA(std::string dir)
{
    STD_PATH_RemoveSlashA(dir);
    if (dir.empty())
        return false;
    if (STD_PATH_ExistA(dir))
        return true;
    // Starting at 1 skips the leading slash of an absolute path, which would give an empty prefix.
    // For /a/b/c the loop makes /a and /a/b, and the call after it makes the last level.
    for (size_t pos = 1; pos < dir.size(); ++pos) {
        if (dir[pos] != '/')
            continue;
        const std::string prefix = dir.substr(0, pos);
        if (!STD_PATH_ExistA(prefix) && mkdir(prefix.c_str(), 0755) != 0)
            break;
    }
    // The result is not needed: if another process made the directory first, mkdir fails but the
    // check below still succeeds.
    mkdir(dir.c_str(), 0755);
    return STD_PATH_ExistA(dir);
}

int STD_FILE_GetFileSizeA(std::string path)
{
    return fileSize(path, "r");
}

long long STD_FILE_GetDirSizeA(std::string dir)
{
    std::vector<std::string> files;
    std::vector<std::string> dirs;
    long long size = 0;
    STD_FILE_GetDirInfoA(dir, files, dirs, size, true);
    return size;
}

// Nothing is cleared first, since the recursion adds to the same lists and total. Callers pass
// empty lists and a size of 0 to get the figures of one tree.
bool STD_FILE_GetDirInfoA(std::string dir, std::vector<std::string>& files, std::vector<std::string>& dirs,
                          long long& size, bool recursive)
{
    if (!STD_PATH_ExistA(dir))
        return false;
    STD_PATH_RemoveSlashA(dir);
    DIR* listing = opendir(dir.c_str());
    if (!listing)
        return false;
    while (const dirent* entry = readdir(listing)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        const std::string path = STD_FormatA("%s%s%s", dir.c_str(), STD_PATH_GetDefaultSeparatorA(), entry->d_name);
        if (isDirectoryEntry(entry, path)) {
            dirs.push_back(path);
            // The nested result is dropped: a sub-directory that cannot be opened stays in dirs,
            // adds nothing more, and does not fail the whole listing.
            if (recursive)
                STD_FILE_GetDirInfoA(path, files, dirs, size, true);
        } else {
            files.push_back(path);
            struct stat st;
            if (lstat(path.c_str(), &st) == 0)
                size += st.st_size;
        }
    }
    closedir(listing);
    return true;
}

bool STD_FILE_GetDirFileListA(std::string dir, std::vector<std::string>& files)
{
    std::vector<std::string> dirs;
    long long size = 0;
    return STD_FILE_GetDirInfoA(dir, files, dirs, size, true);
}

bool STD_FILE_IsDirEmptyA(std::string dir)
{
    std::vector<std::string> files;
    std::vector<std::string> dirs;
    long long size = 0;
    // One level is enough to decide. A missing or unreadable directory leaves both lists empty and
    // therefore counts as empty.
    STD_FILE_GetDirInfoA(dir, files, dirs, size, false);
    return files.empty() && dirs.empty();
}

char* STD_FILE_ReadBufA(std::string path, int* len)
{
    STD_PATH_FormatA(path);
    FILE* file = STD_FILE_OpenA(path, "rb");
    if (!file)
        return nullptr;
    return STD_FILE_ReadBufImp(file, len);
}

bool STD_FILE_WriteBufA(std::string path, const void* data, int len)
{
    STD_PATH_FormatA(path);
    FILE* file = STD_FILE_OpenA(path, "wb");
    if (!file)
        return false;
    // With null data or a length of 0 or less, the file is still created, or emptied if it
    // existed.
    if (data && len > 0)
        (void)std::fwrite(data, 1, size_t(len), file);
    std::fclose(file);
    return true;
}

bool STD_FILE_DeleteFileA(std::string path)
{
    STD_PATH_FormatA(path);
    // On POSIX, remove() also takes away an empty directory, not only a file.
    return std::remove(path.c_str()) == 0;
}

bool STD_FILE_CopyFileA(std::string src, std::string dst, bool)
{
    STD_PATH_FormatA(src);
    STD_PATH_FormatA(dst);
    FILE* in = STD_FILE_OpenA(src, "r");
    if (!in)
        return false;
    FILE* out = STD_FILE_OpenA(dst, "w");
    // Turns true only at a clean end of the input. A short write leaves it false, and a failed
    // flush or close takes it back, because buffered data may not reach the disk until then.
    bool complete = false;
    if (out) {
        char buffer[kCopyBlock];
        for (;;) {
            std::memset(buffer, 0, sizeof(buffer));
            const size_t got = std::fread(buffer, 1, sizeof(buffer), in);
            if (got < 1) {
                // fread gives 0 both at the end and on an error, and ferror tells them apart. An
                // empty source is thus a complete copy.
                complete = !std::ferror(in);
                break;
            }
            if (std::fwrite(buffer, 1, got, out) < got)
                break;
        }
        if (std::fflush(out) != 0)
            complete = false;
        if (std::fclose(out) != 0)
            complete = false;
    }
    std::fclose(in);
    return complete;
}

bool STD_FILE_SHFileOperationA(int, const char*, const char*)
{
    return false;
}

bool STD_FILE_DeleteDirA(std::string dir)
{
    // A trailing slash has to go, because CTreeRemover takes the text after the last slash as the
    // name and refuses an empty one.
    STD_PATH_RemoveSlashA(dir);
    return CTreeRemover::remove(dir);
}

bool STD_FILE_DeleteEmptyDirA(std::string dir)
{
    STD_PATH_FormatA(dir);
    if (!STD_PATH_ExistA(dir))
        return true;
    // rmdir refuses a directory that still has entries, so the check below then gives false.
    rmdir(dir.c_str());
    return !STD_PATH_ExistA(dir);
}

// What is at dst matters to cp: a missing dst becomes the copy itself, while an existing directory
// receives src as a child.
bool STD_FILE_CopyDirA(std::string src, std::string dst, int* pid)
{
    STD_PATH_RemoveSlashA(src);
    STD_PATH_RemoveSlashA(dst);
    // "--" keeps a path that starts with "-" from being read as an option.
    if (!runProgram("/bin/cp", {"cp", "-R", "--", src, dst}, pid))
        return false;
    return STD_PATH_ExistA(dst);
}

// mv falls back to copying and deleting when the paths lie on different file systems, where a
// plain rename() fails.
bool STD_FILE_RenameDirA(std::string src, std::string dst)
{
    STD_PATH_RemoveSlashA(src);
    STD_PATH_RemoveSlashA(dst);
    if (!runProgram("/bin/mv", {"mv", "--", src, dst}, nullptr))
        return false;
    return STD_PATH_ExistA(dst);
}

std::string STD_FILE_CalcSha1A(const void* data, int len, void** digest, int* digestLen)
{
    // Null data or a length of 0 or less is hashed as empty input instead of being reported as an
    // error.
    const CSha1::Digest sum = CSha1::digest(data, data && len > 0 ? size_t(len) : 0);
    // digestLen is filled only together with digest; without digest the caller gets just the text.
    if (digest) {
        unsigned char* raw = new unsigned char[sum.size()];
        std::memcpy(raw, sum.data(), sum.size());
        *digest = raw;
        if (digestLen)
            *digestLen = static_cast<int>(sum.size());
    }
    return digestText(sum);
}

// POSIX treats "rb" and "r" alike, so this gives the same answer as STD_FILE_GetFileSizeA.
int STD_FILE_CalcSizeA(std::string path)
{
    return fileSize(path, "rb");
}

std::string STD_FILE_CalcStringSha1A(std::string text)
{
    return digestText(CSha1::digest(text.data(), text.size()));
}

// The parts are joined by a dash before hashing: "a" and "b" give the digest of "a-b".
std::string STD_FILE_CalcDomainPathSha1A(std::string domain, std::string path)
{
    return STD_FILE_CalcStringSha1A(domain + "-" + path);
}

// An empty file fails here like a missing one, since no buffer comes back, and the outputs then
// stay untouched. On success the caller owns the digest array and releases it with delete[].
bool STD_FILE_CalcFileSha1A(std::string path, void*& digest, int& digestLen)
{
    STD_PATH_FormatA(path);
    int length = 0;
    char* buffer = STD_FILE_ReadBufA(path, &length);
    if (!buffer)
        return false;
    STD_FILE_CalcSha1A(buffer, length, &digest, &digestLen);
    std::free(buffer);
    return true;
}

std::string STD_FILE_LoadTextTempleteA(std::string folder, std::string name, int count, ...)
{
    std::string path = folder + STD_PATH_GetDefaultSeparatorA() + name;
    STD_PATH_FormatA(path);
    if (!STD_PATH_ExistA(path))
        return std::string();
    char* buffer = STD_FILE_ReadBufA(path, nullptr);
    if (!buffer)
        return std::string();
    // Built from a C string, so the text ends at the first zero byte in the file.
    std::string text(buffer);
    std::free(buffer);

    va_list args;
    va_start(args, count);
    // Numbering starts at 1, so the first extra argument fills $$1. va_arg cannot check anything:
    // the caller must pass at least count arguments of type const char*. A null one empties its
    // placeholder.
    for (int i = 1; i <= count; ++i) {
        const char* value = va_arg(args, const char*);
        STD_ReplaceAllA(text, STD_FormatA("$$%d", i), value ? value : "");
    }
    va_end(args);
    return text;
}

std::string STD_PATH_InitConfigFileA(std::string path)
{
    return path;
}

// Wide twins: placeholders on this platform.

FILE* STD_FILE_OpenW(std::wstring, std::wstring)
{
    return nullptr;
}

bool STD_FILE_EnsureDirExistW(std::wstring)
{
    return false;
}

int STD_FILE_GetFileSizeW(std::wstring)
{
    return 0;
}

long long STD_FILE_GetDirSizeW(std::wstring)
{
    return 0;
}

bool STD_FILE_GetDirInfoW(std::wstring, std::vector<std::wstring>&, std::vector<std::wstring>&, long long&, bool)
{
    return false;
}

bool STD_FILE_GetDirFileListW(std::wstring, std::vector<std::wstring>&)
{
    return false;
}

bool STD_FILE_IsDirEmptyW(std::wstring)
{
    return true;
}

wchar_t* STD_FILE_ReadBufW(std::wstring, int*)
{
    return nullptr;
}

bool STD_FILE_WriteBufW(std::wstring, const void*, int)
{
    return false;
}

bool STD_FILE_DeleteFileW(std::wstring)
{
    return false;
}

bool STD_FILE_CopyFileW(std::wstring, std::wstring, bool)
{
    return false;
}

bool STD_FILE_SHFileOperationW(int, const wchar_t*, const wchar_t*)
{
    return false;
}

bool STD_FILE_DeleteDirW(std::wstring)
{
    return false;
}

bool STD_FILE_DeleteEmptyDirW(std::wstring)
{
    return true;
}

bool STD_FILE_CopyDirW(std::wstring, std::wstring, int*)
{
    return false;
}

bool STD_FILE_RenameDirW(std::wstring, std::wstring)
{
    return false;
}

// Needs no path, so it does real work: the narrow version computes the digest and only the hex
// text is widened. The raw array is released as there.
std::wstring STD_FILE_CalcSha1W(const void* data, int len, void** digest, int* digestLen)
{
    return STD_CA2W(STD_FILE_CalcSha1A(data, len, digest, digestLen));
}

int STD_FILE_CalcSizeW(std::wstring)
{
    return 0;
}

// Fails without touching digest or digestLen.
bool STD_FILE_CalcFileSha1W(std::wstring, void*&, int&)
{
    return false;
}

std::string STD_FILE_LoadTextTempleteW(std::wstring, std::wstring, int, ...)
{
    return std::string();
}

std::wstring STD_PATH_InitConfigFileW(std::wstring path)
{
    return path;
}
