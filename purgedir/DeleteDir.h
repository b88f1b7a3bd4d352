#pragma once

#include <ctime>
#include <string>

// The removal of the backup cache folder. Paths are byte strings; nothing
// here follows a symbolic link.

// The entry exists and is a directory (a link to one is not).
bool is_dir(const char* path);
// The entry exists and is a regular file (a link to one is not).
bool is_file(const char* path);
// "." or "..".
bool is_special_dir(const char* name);
// dir, a "/" unless dir already ends with one, then name.
std::string get_file_path(const std::string& dir, const std::string& name);
// A directory is emptied and itself stays; any other entry, a symbolic link
// included, is unlinked. Links are never followed and failures are ignored.
void delete_file(const char* path);
int test();
void closeProgram();

// "YYYYMMDDhhmmss" of the given broken-down time.
std::string get_time_stamp(const std::tm& time);
// The home folder of the process's real user from the password database;
// empty when there is no usable entry.
std::string get_user_home();

// Renames "Kelvaro_backup_cache" in the user's home with the local time
// stamp (never over an entry that already has that name), removes the
// stamped tree, prints one line and exits with 0. The line ends in 0 only
// when the rename succeeded and nothing is left; the first path left is
// named on standard error.
[[noreturn]] void deleteDir();
