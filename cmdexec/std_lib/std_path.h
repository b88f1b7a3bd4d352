#pragma once

// Path family of the utility library. The separator is "/"; formatting
// collapses every run of separators to one. "\" is an ordinary character of
// a file name here and is kept as it is.

#include <string>
#include <vector>

const char* STD_PATH_GetDefaultSeparatorA();
const wchar_t* STD_PATH_GetDefaultSeparatorW();

void STD_PATH_FormatA(std::string& path);
void STD_PATH_FormatW(std::wstring& path);

bool STD_PATH_ExistA(std::string path);
bool STD_PATH_ExistW(std::wstring path);

void STD_PATH_RemoveSlashA(std::string& path);
void STD_PATH_RemoveSlashW(std::wstring& path);
void STD_PATH_AddSlashA(std::string& path);
void STD_PATH_AddSlashW(std::wstring& path);

bool STD_PATH_GetUpFolderA(std::string path, std::string& parent);
bool STD_PATH_GetUpFolderW(std::wstring path, std::wstring& parent);
std::string STD_PATH_GetNameA(std::string path);
std::wstring STD_PATH_GetNameW(std::wstring path);

// Drive members have no working body on this platform.
bool STD_PATH_GetAllDriverPathA(std::vector<std::string>& drives);
bool STD_PATH_GetAllDriverPathW(std::vector<std::wstring>& drives);
long long STD_PATH_GetDriverByteSizeA(std::string drive);
long long STD_PATH_GetDriverByteSizeW(std::wstring drive);
bool STD_PATH_GetMaximumFreeSpaceDiskA(std::string& drive);
bool STD_PATH_GetMaximumFreeSpaceDiskW(std::wstring& drive);
void STD_PATH_SplitA(const char* path, char* drive, char* dir, char* name, char* ext);
void STD_PATH_SplitW(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext);

// The full path of the running executable, its own name at the end.
std::string STD_PATH_GetExeDirA();
std::wstring STD_PATH_GetExeDirW();
