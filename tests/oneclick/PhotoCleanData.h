#pragma once

// A phone with photos of known sizes (three compressible, one video) over
// two days, and large files of three types, for the photo and large-file
// clean-up tests.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace PhotoCleanData
{
struct Photo
{
    const char* name;
    quint64 size;
    qint64 time;
    bool video;
};

const Photo kPhotos[] = {{"IMG_A.JPG", 4000000, 600000000, false},
                         {"IMG_B.JPG", 2000000, 600000100, false},
                         {"IMG_C.JPG", 1000001, 600090000, false},
                         {"VID_D.MOV", 5000000, 600090050, true}};

// Σ size x 75 / 100 over the compressible photos, per photo.
const quint64 kCompressSaving = 3000000 + 1500000 + 750000;
const quint64 kAllPhotos = 4000000 + 2000000 + 1000001 + 5000000;

struct LargeFile
{
    const char* path;
    quint64 size;
};

const LargeFile kLargeFiles[] = {{"/var/mobile/Media/Clip.MP4", 700000000},
                                 {"/var/mobile/Media/Old.MOV", 300000000},
                                 {"/var/mobile/Downloads/Backup.zip", 200000000}};

// exportRoom: files an export run writes before its folder is full (-1: no limit).
inline QByteArray data(qint64 itemMs, int exportRoom = -1)
{
    QByteArray photos;
    for (const Photo& photo : kPhotos) {
        if (!photos.isEmpty())
            photos += ", ";
        photos += "{\"name\": \"" + QByteArray(photo.name) + "\", \"time\": " + QByteArray::number(photo.time)
                  + ", \"size\": " + QByteArray::number(photo.size)
                  + (photo.video ? ", \"video\": true}" : "}");
    }
    QByteArray large;
    for (const LargeFile& file : kLargeFiles) {
        if (!large.isEmpty())
            large += ", ";
        large += "{\"path\": \"" + QByteArray(file.path) + "\", \"size\": " + QByteArray::number(file.size)
                 + ", \"time\": 600000000}";
    }
    return "{\"photos\": {\"items\": [" + photos + "]}, \"largeFiles\": {\"items\": [" + large
           + "]}, \"oneClick\": {\"itemMs\": " + QByteArray::number(itemMs)
           + (exportRoom >= 0 ? ", \"exportRoom\": " + QByteArray::number(exportRoom) : QByteArray()) + "}}";
}
// The files of a folder with their sizes.
inline QMap<QString, qint64> filesIn(const QString& folder)
{
    QMap<QString, qint64> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        files.insert(info.fileName(), info.size());
    return files;
}
} // namespace PhotoCleanData
