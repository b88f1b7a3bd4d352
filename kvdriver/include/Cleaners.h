#pragma once

#include <string>

class CCallBack;
class ITask;
struct CScanAppInfo;
struct CScanFileInfo;

// Scans and removes one kind of junk; items arrive as 17 with a
// CScanFileInfo in data, the end as 14.
class IJunkCleaner
{
public:
    virtual ITask* Scan(CCallBack* callback) = 0;
    virtual ITask* Clean(CCallBack* callback) = 0;

protected:
    ~IJunkCleaner() = default;
};

// Large files and photos: scan, then export, back up and delete, or
// compress the files added with AddFile.
class IFileCleaner
{
public:
    virtual ITask* Scan(CCallBack* callback) = 0;
    // UTF-8 path of the folder that receives exports and backups.
    virtual int SetBackupPath(std::string path) = 0;
    // Copies the record; returns 0 when it was taken.
    virtual int AddFile(const CScanFileInfo* file) = 0;
    virtual ITask* ProcessFiles(CCallBack* callback) = 0;
    virtual ITask* ExportFiles(CCallBack* callback) = 0;

protected:
    ~IFileCleaner() = default;
};

class IAppManager
{
public:
    // Items arrive as 17 with a CScanAppInfo in data.
    virtual ITask* ScanApps(CCallBack* callback) = 0;
    // Copies the record during the call.
    virtual ITask* UninstallApp(CCallBack* callback, const CScanAppInfo* app) = 0;

protected:
    ~IAppManager() = default;
};
