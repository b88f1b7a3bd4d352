#pragma once

// Process family of the utility library: start, find and end processes,
// pause the calling thread; library loading and environment members are
// placeholders on this platform.

#include <string>
#include <vector>

bool ps_getAllProcessID(std::vector<int>& ids);
bool ps_getProcessNameByID(int pid, std::string& name);
// SIGKILL to pid (nothing for pid <= 0); always true.
bool ps_killProcess(int pid);
// Runs the shell command line in a child; true when the child was started.
bool ps_createProcess(std::string command, int* pid, bool wait);
// SIGTERM to every process whose name matches the extended regular
// expression name; false only for a null or empty name.
bool ps_killAllProcess(const char* name);
// Blocks the calling thread for ms milliseconds (nothing for ms <= 0).
void ps_sleep(int ms);
bool ps_ExistProcess(const char* name);
void* ps_loadLibrary(const char* path);
void* ps_getProcAddress(void* library, const char* name);
void* ps_getProcAddress(const char* library, int offset);
bool ps_getEnv(std::string name, std::string& value);
bool ps_addEnv(std::string name, std::string value);
bool ps_killProcessWhenPathInFolder(std::vector<std::string>& first, std::vector<std::string>& second);
