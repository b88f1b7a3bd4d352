#pragma once

#include "DataRecords.h"

#include <QJsonObject>
#include <QString>
#include <QMap>
#include <QStringList>

#include <array>
#include <vector>

namespace kvsim
{
class JsonReader;

// The records of one category, and the error code its erases fail with
// (0: they succeed).
template <class R>
struct Category
{
    std::vector<R> items;
    qint64 eraseFailure = 0;
};

// How the one-click scans behave.
struct OneClickSpec
{
    qint64 itemMs = 0;       // between two items found
    int lockedScans = 0;     // the first scans that find the device locked
    QStringList aborted;     // scan kinds (names as in kJunkNames, "largeFiles", ...) given up
    QMap<QString, qint64> removalFailures;  // app id -> the error code its removal fails with
    QMap<QString, qint64> cleanTakes;       // junk kind -> bytes its clean-up uses up
    int exportRoom = -1;     // files one export run writes before its folder is full; -1: no limit
};

// Everything a device holds for the data side: the backup's categories, the
// junk, the large files and the apps. Read from the "data" section of a
// profile (explicit records and seeded generators) and written back in the
// same form with every generated record spelled out.
class DataModel
{
public:
    enum JunkKind { TempFiles, UserStorage, PhotoCaches, DownloadTemp, CrashLogs, ItunesCaches, JunkKinds };
    static const char* junkName(int kind);

    Category<ThreadRec> sms;
    Category<ThreadRec> whatsapp;
    Category<ThreadRec> viber;
    Category<ThreadRec> line;
    Category<ThreadRec> kik;
    Category<AccountRec> wechat;
    Category<ContactRec> contacts;
    Category<CallRec> calls;
    Category<NoteRec> notes;
    Category<PhotoRec> photos;
    Category<EventRec> calendar;
    Category<PageRec> bookmarks;
    Category<MemoRec> voiceMemos;
    Category<PageRec> safariHistory;
    Category<CookieRec> safariCookies;
    Category<CacheRec> safariCache;
    std::array<Category<DeviceFileRec>, JunkKinds> junk;
    Category<DeviceFileRec> largeFiles;
    Category<AppRec> apps;

    qint64 eraseMs = 0;      // duration of one category erase
    OneClickSpec oneClick;

    quint64 newKey() { return m_nextKey++; }

    // Reads a "data" section; faults go to reader, named by path.
    static DataModel fromJson(const QJsonObject& section, JsonReader& reader, const QString& path);
    // The records a "data" section asks to generate, read before any is made
    // (fields taken as they stand, each capped; fromJson checks them).
    static qint64 generatedRecords(const QJsonValue& section);
    // The model as compact JSON text, the form of the "data" section.
    QByteArray toJson() const;

private:
    quint64 m_nextKey = 1;
};
} // namespace kvsim
