#pragma once

#include <string>

// Carries out the one command cmdexec knows: deleting the directories that a
// deletion list names, then the list itself.
class CCommandExecute
{
public:
    // Runs command ("deleteFile", letter case ignored) with its argument.
    int exeCommand(const char* command, std::string argument);
    // Removes each directory of section "DELETE_DIR" ("temp1" … "temp<Counts>"),
    // pausing after each, then removes the list file.
    int deleteFile(std::string path);
};
