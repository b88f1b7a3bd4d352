#include "CCommandExecute.h"

#include "CIniObj.h"
#include "CommandDelays.h"
#include "std_file.h"
#include "std_path.h"
#include "std_process.h"
#include "std_string.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

namespace {

bool sameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The number of "Counts": decimal (a leading zero is no octal prefix) or
// hexadecimal after "0x"; beyond the 64-bit range the nearest bound.
long long readCount(const std::string& text)
{
    size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string::npos)
        return 0;
    int base = 10;
    size_t digits = pos;
    if (text[digits] == '+' || text[digits] == '-')
        ++digits;
    if (text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0)
        base = 16;
    return std::strtoll(text.c_str() + pos, nullptr, base);
}

// The numbers i in 1 ... count for which the section holds a key "temp<i>"
// (written as "%d" writes it), in ascending order.
std::vector<long long> listedNumbers(CIniObj& list, long long count)
{
    std::vector<long long> numbers;
    for (const std::string& key : list.getIni_keys("DELETE_DIR")) {
        if (key.size() < 5 || key.compare(0, 4, "temp") != 0 || key[4] < '1' || key[4] > '9' || key.size() > 4 + 18)
            continue;
        if (key.find_first_not_of("0123456789", 4) != std::string::npos)
            continue;
        const long long number = std::strtoll(key.c_str() + 4, nullptr, 10);
        if (number <= count)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

int CCommandExecute::exeCommand(const char* command, std::string argument)
{
    if (command && STD_CompareNoCaseA(command, "deleteFile") == 0)
        deleteFile(argument);
    return 0;
}

int CCommandExecute::deleteFile(std::string path)
{
    // Only a regular file is a list: anything else is neither read nor removed.
    struct stat before;
    if (::lstat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        std::fprintf(stderr, "cmdexec: not a regular file: %s\n", path.c_str());
        return 0;
    }
    CIniObj list;
    if (!list.load(path))
        return 0; // unreadable or malformed (reported by the reader): kept
    struct stat read;
    if (::lstat(path.c_str(), &read) != 0 || !S_ISREG(read.st_mode))
        return 0;

    const long long count = readCount(list.getIni_string("DELETE_DIR", "Counts", ""));
    for (const long long number : listedNumbers(list, count)) {
        std::string directory = list.getIni_string("DELETE_DIR", "temp" + std::to_string(number), "");
        std::string target = directory;
        STD_PATH_RemoveSlashA(target);
        struct stat entry;
        const bool existed = !target.empty() && ::lstat(target.c_str(), &entry) == 0;
        if (STD_FILE_DeleteDirA(directory) && existed)
            ps_sleep(CommandDelays::scaled(CommandDelays::EntryPause));
    }

    // The list goes only while it is still the file that was read.
    struct stat after;
    if (::lstat(path.c_str(), &after) == 0 && sameEntry(after, read))
        STD_FILE_DeleteFileA(path);
    return 0;
}
