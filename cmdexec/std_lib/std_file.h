#pragma once

// File family of the utility library: open, measure, list, read, write,
// copy, move and delete files and directories, fill text templates and
// compute SHA-1 digests. Narrow functions take UTF-8 paths; the wide twins
// are placeholders with fixed results on this platform.

#include <cstdio>
#include <string>
#include <vector>

FILE* STD_FILE_OpenA(std::string path, std::string mode);
bool STD_FILE_EnsureDirExistA(std::string dir);
// Size in bytes; 0 when the file cannot be opened, -1 when it does not fit.
int STD_FILE_GetFileSizeA(std::string path);
long long STD_FILE_GetDirSizeA(std::string dir);
// Appends every file and directory below dir (depth first) and adds the
// files' own sizes (links are never followed).
bool STD_FILE_GetDirInfoA(std::string dir, std::vector<std::string>& files, std::vector<std::string>& dirs,
                          long long& size, bool recursive);
bool STD_FILE_GetDirFileListA(std::string dir, std::vector<std::string>& files);
bool STD_FILE_IsDirEmptyA(std::string dir);
// The whole file plus a zero byte, allocated with malloc (release with
// free); null for a missing, unreadable or empty file.
char* STD_FILE_ReadBufA(std::string path, int* len);
bool STD_FILE_WriteBufA(std::string path, const void* data, int len);
bool STD_FILE_DeleteFileA(std::string path);
// True when the whole source was copied.
bool STD_FILE_CopyFileA(std::string src, std::string dst, bool overwrite);
bool STD_FILE_SHFileOperationA(int operation, const char* from, const char* to);
// Removes dir with everything beneath it; symbolic links are unlinked, never
// followed. True when nothing is left at dir.
bool STD_FILE_DeleteDirA(std::string dir);
bool STD_FILE_DeleteEmptyDirA(std::string dir);
bool STD_FILE_CopyDirA(std::string src, std::string dst, int* pid);
bool STD_FILE_RenameDirA(std::string src, std::string dst);
// Digest text (40 lower-case hex digits). When digest is not null it gets a
// new[] array of the 20 raw bytes (release with delete[]).
std::string STD_FILE_CalcSha1A(const void* data, int len, void** digest, int* digestLen);
int STD_FILE_CalcSizeA(std::string path);
std::string STD_FILE_CalcStringSha1A(std::string text);
std::string STD_FILE_CalcDomainPathSha1A(std::string domain, std::string path);
bool STD_FILE_CalcFileSha1A(std::string path, void*& digest, int& digestLen);
// Reads folder/name and replaces $$1 … $$count by the const char* arguments.
std::string STD_FILE_LoadTextTempleteA(std::string folder, std::string name, int count, ...);
std::string STD_PATH_InitConfigFileA(std::string path);

FILE* STD_FILE_OpenW(std::wstring path, std::wstring mode);
bool STD_FILE_EnsureDirExistW(std::wstring dir);
int STD_FILE_GetFileSizeW(std::wstring path);
long long STD_FILE_GetDirSizeW(std::wstring dir);
bool STD_FILE_GetDirInfoW(std::wstring dir, std::vector<std::wstring>& files, std::vector<std::wstring>& dirs,
                          long long& size, bool recursive);
bool STD_FILE_GetDirFileListW(std::wstring dir, std::vector<std::wstring>& files);
bool STD_FILE_IsDirEmptyW(std::wstring dir);
wchar_t* STD_FILE_ReadBufW(std::wstring path, int* len);
bool STD_FILE_WriteBufW(std::wstring path, const void* data, int len);
bool STD_FILE_DeleteFileW(std::wstring path);
bool STD_FILE_CopyFileW(std::wstring src, std::wstring dst, bool overwrite);
bool STD_FILE_SHFileOperationW(int operation, const wchar_t* from, const wchar_t* to);
bool STD_FILE_DeleteDirW(std::wstring dir);
bool STD_FILE_DeleteEmptyDirW(std::wstring dir);
bool STD_FILE_CopyDirW(std::wstring src, std::wstring dst, int* pid);
bool STD_FILE_RenameDirW(std::wstring src, std::wstring dst);
std::wstring STD_FILE_CalcSha1W(const void* data, int len, void** digest, int* digestLen);
int STD_FILE_CalcSizeW(std::wstring path);
bool STD_FILE_CalcFileSha1W(std::wstring path, void*& digest, int& digestLen);
std::string STD_FILE_LoadTextTempleteW(std::wstring folder, std::wstring name, int count, ...);
std::wstring STD_PATH_InitConfigFileW(std::wstring path);
