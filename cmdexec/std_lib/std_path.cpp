/*
 * Cleans up and takes apart slash-separated paths held in narrow or wide strings. The work sits in
 * templates over the string type, and the exported A and W functions mostly pass straight through
 * to them. The helpers that cut or extend a path first collapse repeated slashes, so the later
 * look at the last slash never meets a doubled one. Apart from the existence test, paths are
 * handled purely as text.
 */
#include "std_path.h"

#include "std_objc.h"
#include "std_string.h"

#include <unistd.h>

namespace {

template <typename String>
void formatPath(String& path)
{
    using Char = typename String::value_type;
    const Char slash = Char('/');
    String result;
    result.reserve(path.size());
    // A slash is dropped when the last kept character is already one, so "/a///b//" becomes
    // "/a/b/" and a single leading or trailing slash survives.
    for (Char c : path) {
        if (c == slash && !result.empty() && result.back() == slash)
            continue;
        result.push_back(c);
    }
    path.swap(result);
}

template <typename String>
void removeSlash(String& path)
{
    if (path.empty())
        return;
    formatPath(path);
    // The length test protects the root: "///" has collapsed to "/" and stays, while "/a//" ends
    // as "/a".
    if (path.size() >= 2 && path.back() == typename String::value_type('/'))
        path.pop_back();
}

template <typename String>
void addSlash(String& path)
{
    if (path.empty())
        return;
    formatPath(path);
    if (path.size() >= 2 && path.back() != typename String::value_type('/'))
        path.push_back(typename String::value_type('/'));
}

// parent is written only when a slash exists. A trailing slash is itself the cut, so "/a/b" gives
// "/a" but "/a/b/" gives "/a/b"; remove it first to climb a level.
template <typename String>
bool upFolder(String path, String& parent)
{
    formatPath(path);
    const auto pos = path.rfind(typename String::value_type('/'));
    if (pos == String::npos)
        return false;
    parent = path.substr(0, pos);
    return true;
}

template <typename String>
String lastName(String path)
{
    formatPath(path);
    const auto pos = path.rfind(typename String::value_type('/'));
    // Text without a slash gives an empty name, not the text itself, and so does a path ending in
    // a slash.
    if (pos == String::npos)
        return String();
    return path.substr(pos + 1);
}

template <typename String, typename ListFn, typename SizeFn>
bool largestDrive(String& drive, ListFn listDrives, SizeFn driveSize)
{
    std::vector<String> drives;
    if (!listDrives(drives) || drives.empty())
        return false;
    // Starting at zero with a strict comparison means a drive without a positive size cannot win,
    // and of equal sizes the first listed stays.
    long long bestSize = 0;
    const String* best = nullptr;
    for (const String& candidate : drives) {
        const long long size = driveSize(candidate);
        if (size != 0 && size > bestSize) {
            bestSize = size;
            best = &candidate;
        }
    }
    if (!best)
        return false;
    drive = *best;
    return true;
}

} // namespace

const char* STD_PATH_GetDefaultSeparatorA()
{
    return "/";
}

const wchar_t* STD_PATH_GetDefaultSeparatorW()
{
    return L"/";
}

void STD_PATH_FormatA(std::string& path)
{
    formatPath(path);
}

void STD_PATH_FormatW(std::wstring& path)
{
    formatPath(path);
}

// The path is a copy, so the caller's text keeps its form. access follows symbolic links, so a
// link whose target is gone counts as absent.
bool STD_PATH_ExistA(std::string path)
{
    formatPath(path);
    return access(path.c_str(), F_OK) == 0;
}

bool STD_PATH_ExistW(std::wstring)
{
    return false;
}

void STD_PATH_RemoveSlashA(std::string& path)
{
    removeSlash(path);
}

void STD_PATH_RemoveSlashW(std::wstring& path)
{
    removeSlash(path);
}

void STD_PATH_AddSlashA(std::string& path)
{
    addSlash(path);
}

void STD_PATH_AddSlashW(std::wstring& path)
{
    addSlash(path);
}

bool STD_PATH_GetUpFolderA(std::string path, std::string& parent)
{
    return upFolder(path, parent);
}

bool STD_PATH_GetUpFolderW(std::wstring path, std::wstring& parent)
{
    return upFolder(path, parent);
}

std::string STD_PATH_GetNameA(std::string path)
{
    return lastName(path);
}

std::wstring STD_PATH_GetNameW(std::wstring path)
{
    return lastName(path);
}

bool STD_PATH_GetAllDriverPathA(std::vector<std::string>&)
{
    return false;
}

bool STD_PATH_GetAllDriverPathW(std::vector<std::wstring>&)
{
    return false;
}

long long STD_PATH_GetDriverByteSizeA(std::string)
{
    return 0;
}

long long STD_PATH_GetDriverByteSizeW(std::wstring)
{
    return 0;
}

bool STD_PATH_GetMaximumFreeSpaceDiskA(std::string& drive)
{
    return largestDrive(drive, STD_PATH_GetAllDriverPathA, STD_PATH_GetDriverByteSizeA);
}

bool STD_PATH_GetMaximumFreeSpaceDiskW(std::wstring& drive)
{
    return largestDrive(drive, STD_PATH_GetAllDriverPathW, STD_PATH_GetDriverByteSizeW);
}

void STD_PATH_SplitA(const char*, char*, char*, char*, char*)
{
}

void STD_PATH_SplitW(const wchar_t*, wchar_t*, wchar_t*, wchar_t*, wchar_t*)
{
}

std::string STD_PATH_GetExeDirA()
{
    std::string path = STD_OBJC_GetCurrentAppPath();
    formatPath(path);
    return path;
}

std::wstring STD_PATH_GetExeDirW()
{
    return std::wstring();
}
