#pragma once

#include "Cleaners.h"
#include "DataRecords.h"

namespace kvsim
{
class DataServices;

// One kind of junk (temporary files, caches, crash logs ...): the scan
// reports each file, the clean removes them and frees their space.
class SimJunkCleaner : public IJunkCleaner
{
public:
    SimJunkCleaner(DataServices* services, int kind);
    virtual ~SimJunkCleaner() = default;

    ITask* Scan(CCallBack* callback) override;
    // 18 per file removed (its record in data), then 14 with the bytes freed.
    ITask* Clean(CCallBack* callback) override;

    // What a scan reports of a file on the device.
    static CScanFileInfo FileInfo(const DeviceFileRec& file);

private:
    DataServices* m_services;
    int m_kind;
};
} // namespace kvsim
