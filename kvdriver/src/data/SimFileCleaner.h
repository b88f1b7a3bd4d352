#pragma once

#include "Cleaners.h"
#include "DataServices.h"
#include "DriverRecords.h"

#include <QString>

#include <mutex>
#include <string>
#include <vector>

namespace kvsim
{
class DataOperation;

// Large files, photos to export and photos to compress. Files added with
// AddFile are named by their nFileIndex (else by their device path). The
// files go below the backup path, in "<device key>/Large", "/Export" or
// "/Compress".
class SimFileCleaner : public IFileCleaner
{
public:
    SimFileCleaner(DataServices* services, DataServices::FileKind kind);
    virtual ~SimFileCleaner() = default;

    ITask* Scan(CCallBack* callback) override;
    int SetBackupPath(std::string path) override;
    int AddFile(const CScanFileInfo* file) override;
    // Large files and photos: each file exported, then removed from the
    // device (18 each). Photos to compress: each exported (71), then made
    // smaller (18 with the record as it was).
    ITask* ProcessFiles(CCallBack* callback) override;
    // Each file exported (71); the device keeps it.
    ITask* ExportFiles(CCallBack* callback) override;

private:
    struct Batch
    {
        QString folder;
        std::vector<CScanFileInfo> files;
    };
    // Takes the files added so far.
    Batch takeBatch();
    ITask* run(const QString& call, CCallBack* callback, bool exportOnly);

    // The record a file names; false when the device no longer has it.
    bool find(const DataModel& model, CScanFileInfo* file, quint64* key, bool* video) const;
    void remove(DataOperation& op, quint64 key) const;
    qint64 compress(DataOperation& op, quint64 key, const CScanFileInfo& file) const;
    static QString exportName(const QString& folder, const std::string& name);

    DataServices* m_services;
    DataServices::FileKind m_kind;
    std::mutex m_mutex;
    std::string m_backupPath;
    std::vector<CScanFileInfo> m_added;
};
} // namespace kvsim
