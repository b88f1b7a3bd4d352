#pragma once

#include <QString>

namespace kvsim
{
class SimDevice;
class DeviceData;

// The backup cache on the computer: "Kelvaro_backup_cache" in the user's
// home, one folder per device key.
class BackupCache
{
public:
    static QString root();
    static QString folderOf(const SimDevice& device);
    // Creates the device's folder and marks the backup as begun.
    static bool begin(const SimDevice& device);
    // Writes the finished backup.
    static bool complete(const SimDevice& device, const DeviceData& data);
};
} // namespace kvsim
