/*
 * Writes the backup of a device to disk as two JSON files, a manifest with the state and a
 * snapshot with the data. begin comes first and marks the backup incomplete; complete writes the
 * snapshot and only then marks it complete, so the manifest does not promise data that failed to
 * be written.
 */
#include "BackupCache.h"

#include "DeviceKeyName.h"
#include "SimDevice.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kvsim
{
namespace {
// QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves the
// old file whole. The result of write needs no check, because commit fails after a write error.
bool writeJson(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

bool writeJson(const QString& path, const QJsonObject& object)
{
    return writeJson(path, QJsonDocument(object).toJson());
}

QJsonObject manifest(const SimDevice& device, const QString& status)
{
    // Of the backup password only its presence is recorded, never the text.
    const DeviceSpec& request = device.request();
    return QJsonObject{{QStringLiteral("deviceName"), request.name},
                       {QStringLiteral("productType"), request.productType},
                       {QStringLiteral("deviceKey"), request.deviceKey},
                       {QStringLiteral("encrypted"), !request.backupPassword.isEmpty()},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("date"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
}
} // namespace

QString BackupCache::root()
{
    return QDir::homePath() + QStringLiteral("/Kelvaro_backup_cache");
}

QString BackupCache::folderOf(const SimDevice& device)
{
    return root() + QLatin1Char('/') + DeviceKeyName(device.request().deviceKey);
}

bool BackupCache::begin(const SimDevice& device)
{
    const QString folder = folderOf(device);
    if (!QDir().mkpath(folder))
        return false;
    // The result is ignored, as a first backup has no snapshot to remove.
    QFile::remove(folder + QStringLiteral("/Snapshot.json"));
    return writeJson(folder + QStringLiteral("/Manifest.json"), manifest(device, QStringLiteral("incomplete")));
}

bool BackupCache::complete(const SimDevice& device, const DeviceData& data)
{
    const QString folder = folderOf(device);
    // Written as it is made: the text of a big device is never held whole.
    QSaveFile snapshot(folder + QStringLiteral("/Snapshot.json"));
    // The data is wrapped as {"data":...}. The chain stops at the first failure, and without a
    // commit the unfinished snapshot is dropped.
    if (!snapshot.open(QIODevice::WriteOnly) || snapshot.write("{\"data\":") < 0 || !data.writeJson(&snapshot)
        || snapshot.write("}") < 0 || !snapshot.commit())
        return false;
    return writeJson(folder + QStringLiteral("/Manifest.json"), manifest(device, QStringLiteral("complete")));
}
} // namespace kvsim
