#pragma once

#include <string>

// Removes a file, a link or a whole directory tree without ever following a
// symbolic link: every step works relative to an open directory
// (openat with O_NOFOLLOW | O_DIRECTORY, unlinkat), so a link met anywhere,
// also one swapped in while the walk runs, is only unlinked. The walk keeps
// its own stack, so depth and path length are not limited.
class CTreeRemover
{
public:
    // path is used as given (no separator clean-up). The empty path, "/" and
    // a path whose last name is "." or ".." remove nothing. True when nothing
    // is left at path afterwards.
    static bool remove(const std::string& path);

private:
    static bool removeTree(int parentFd, const std::string& name, int rootFd);
};
