#pragma once

#include <string>

// Carries out the one command cmdexec knows: deleting the directories that a
// deletion list names, then the list itself.
class CCommandExecute
{
public:
    // Runs command ("deleteFile", letter case ignored) with its argument.
    int exeCommand(const char* command, std::string argument);
    // Removes each directory of section "DELETE_DIR" ("temp1" … "temp<Counts>",
    // those present), pausing after each one removed, then removes the list.
    // Only a regular file is a list; one that cannot be read or holds a
    // syntax error is kept.
    int deleteFile(std::string path);
};
