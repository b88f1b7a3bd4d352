#pragma once

// The device data most one-click tests play: junk of every kind, temporary
// files, photos, large files and apps, with known sizes.

#include "CGlobalData.h"

#include <QByteArray>

namespace OneClickData
{
const quint64 kUserStorage = 1000000;
const quint64 kPhotoCaches = 2000000;
const quint64 kDownloadTemp = 3000000;
const quint64 kItunes = 4000000;
const quint64 kPhotos = 3000000 + 1000000;
const quint64 kLarge = 700000000;
const quint64 kApps = 1500000 + 2500000;

inline QByteArray file(const char* path, quint64 size)
{
    return "{\"path\": \"" + QByteArray(path) + "\", \"size\": " + QByteArray::number(size) + ", \"time\": 600000000}";
}

// Junk of every kind, temporary files, photos, large files and apps.
inline QByteArray data(quint64 crashLogs, const QByteArray& oneClick = "{\"itemMs\": 0}", bool largeFiles = true)
{
    return "{\"userStorage\": {\"items\": [" + file("/var/mobile/u1.tmp", kUserStorage) + "]}, "
           "\"photoCaches\": {\"items\": [" + file("/var/mobile/p1.cache", kPhotoCaches) + "]}, "
           "\"downloadTemp\": {\"items\": [" + file("/var/mobile/d1.part", kDownloadTemp) + "]}, "
           "\"crashLogs\": {\"items\": [" + file("/var/mobile/c1.ips", crashLogs) + "]}, "
           "\"itunesCaches\": {\"items\": [" + file("/var/mobile/i1.sync", kItunes) + "]}, "
           "\"tempFiles\": {\"items\": [" + file("/tmp/t1", 500000) + "]}, "
           "\"photos\": {\"items\": [{\"name\": \"IMG_0001.JPG\", \"time\": 600000000, \"size\": 3000000}, "
           "{\"name\": \"IMG_0002.JPG\", \"time\": 600000100, \"size\": 1000000}]}, "
           + (largeFiles ? "\"largeFiles\": {\"items\": [" + file("/var/mobile/Movie.mov", kLarge) + "]}, " : QByteArray())
           + "\"apps\": {\"items\": [{\"id\": \"com.a.alpha\", \"name\": \"Alpha\", \"version\": \"1.0\", "
             "\"appSize\": 1000000, \"dataSize\": 500000}, {\"id\": \"com.b.beta\", \"name\": \"Beta\", "
             "\"version\": \"2.1\", \"appSize\": 2000000, \"dataSize\": 500000}]}, "
             "\"oneClick\": "
           + oneClick + "}";
}

// What a temporary-file clean is estimated to free on a first clean.
inline quint64 tempEstimate()
{
    const DEVICE_DETAIL_INFO device = CGlobalData::GetInstance()->m_obDeviceDetailInfo;
    const quint64 used = quint64(device.llTotalSpace - device.llFreeSpace);
    return (used - 2147483648ULL) / 40;
}
} // namespace OneClickData
