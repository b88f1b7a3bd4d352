#pragma once

// Native system services of the utility library (Linux stand-ins: /proc for
// the process table and the executable path, uname for the system version,
// fork/exec and posix_spawn for processes, threads for background work).

#include <string>

// Starts launchPath with the one argument; does not wait (a background
// thread reaps the child). False when the program cannot be started.
bool STD_OBJC_CreateProcess(std::string launchPath, std::string argument);
// Runs fn(arg) later on a thread of its own; a null fn does nothing.
void STD_OBJC_ExcuteAsyncTask(void (*fn)(void*), void* arg);
// Sends SIGTERM to pid later, from a thread of its own; pid <= 0 does nothing.
void STD_OBJC_KillProcessByPid(int pid);
std::string STD_OBJC_GetCurrentAppPath();
// Runs the shell command line with "/bin/sh -c". 0 when started, -1 for a
// null command, -2 when no child could be created. status gets the raw wait
// status when wait is true, else 0.
int STD_OBJC_System(const char* command, int* pid, bool wait, int* status);
// True when a process with exactly this short command name runs.
bool STD_OBJC_ProcessExist(std::string name);
// The system's release followed directly by its name.
std::string GetOSXVersion();
// Copies src (a file or a whole directory) over dst. The copy is made beside
// dst and only then moved into place, so dst survives a failed copy.
void STD_OBJC_FILE_CopyFile(const char* src, const char* dst);
