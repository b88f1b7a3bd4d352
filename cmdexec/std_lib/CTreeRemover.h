#pragma once

#include <string>

// Removes a file, a link or a whole directory tree without ever following a
// symbolic link: every step works relative to an open directory
// (openat with O_NOFOLLOW | O_DIRECTORY, unlinkat), so a link met anywhere,
// also one swapped in while the walk runs, is only unlinked. The walk keeps
// its own stack, so depth and path length are not limited, and it holds a
// bounded number of descriptors (it gets by with a handful when the process
// is near its limit).
class CTreeRemover
{
public:
    // path is used as given (no separator clean-up). The empty path, "/" and
    // a path whose last name is "." or ".." remove nothing. True when nothing
    // is left at path afterwards; otherwise firstLeft (when given) names the
    // first entry that could not be removed.
    static bool remove(const std::string& path, std::string* firstLeft = nullptr);

private:
    static bool removePath(const std::string& path, std::string& left);
    static void removeTree(int parentFd, const std::string& path, const std::string& name, int rootFd,
                           std::string& left);
};
