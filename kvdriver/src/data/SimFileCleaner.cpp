/*
 * Lists a device's large files or photos, copies chosen ones into a backup folder and then,
 * depending on the kind and the call, removes them from the device or makes them smaller. Scan
 * hands out records whose nFileIndex carries the device key; the caller passes chosen ones back
 * through AddFile, and ExportFiles or ProcessFiles takes them as one batch and looks each up again
 * in the device's current data. The backup path has to be set before either call, because the
 * target folder is worked out when the batch is taken. One mutex guards the path and the added
 * files.
 */
#include "SimFileCleaner.h"

#include "DeviceKeyName.h"
#include "LocalFiles.h"
#include "ReportParam.h"
#include "SimDevice.h"
#include "SimJunkCleaner.h"
#include "Trace.h"

#include <QDir>
#include <QFileInfo>

namespace kvsim
{
namespace {
// The closing slash matters: a photo's device path is this text with the name directly behind it,
// and find compares against the same joined text.
const char* const kCameraRoll = "/var/mobile/Media/DCIM/100APPLE/";

// A folder or file name that stays inside its folder.
QString safeName(const QString& name, const QString& fallback)
{
    // Separators and control characters become underscores, so a/b turns into a_b and cannot lead
    // into another folder. An empty name, . and .. do not name a file of their own and give way to
    // the fallback.
    QString result;
    for (const QChar c : name)
        result += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32) ? QLatin1Char('_') : c;
    if (result.isEmpty() || result == QLatin1String(".") || result == QLatin1String(".."))
        return fallback;
    return result;
}

// The longest file name in bytes that file systems take.
const int kMaxNameBytes = 255;
// A longer extension is kept as part of the name (and shortened with it).
const int kMaxSuffixBytes = 32;

// Half a surrogate pair on its own falls in the three-byte range; a whole pair is one code point
// from 0x10000 up and counts 4.
int utf8Bytes(uint codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

int utf8Bytes(const QString& text)
{
    int bytes = 0;
    for (const uint c : text.toUcs4())
        bytes += utf8Bytes(c);
    return bytes;
}

// stem + tail, the stem cut on a character boundary so that the whole
// takes at most kMaxNameBytes in UTF-8.
QString fitted(const QString& stem, const QString& tail)
{
    // With the tail .jpg 251 bytes are left for the stem: of 200 two-byte characters 125 stay (250
    // bytes), as one more would make 252. The tail itself is not cut, so callers have to keep it
    // short.
    const int room = kMaxNameBytes - utf8Bytes(tail);
    int bytes = 0;
    int end = 0;
    while (end < stem.size()) {
        // Both halves of a pair are measured and stepped over together, so the cut cannot fall
        // between them.
        const bool pair = stem.at(end).isHighSurrogate() && end + 1 < stem.size() && stem.at(end + 1).isLowSurrogate();
        const uint c = pair ? QChar::surrogateToUcs4(stem.at(end), stem.at(end + 1)) : stem.at(end).unicode();
        if (bytes + utf8Bytes(c) > room)
            break;
        bytes += utf8Bytes(c);
        end += pair ? 2 : 1;
    }
    return stem.left(end) + tail;
}

// Names the owner of local copies, such as p3-0 for generation 3 and index 0. Scanning, exporting
// and compressing must build the same text to reach the same copies.
QString ownerOf(const SimDevice* device)
{
    return QStringLiteral("p%1-%2").arg(device->generation()).arg(device->index());
}

// Only videos and pictures, told by their file name, get a local copy here; for other large files
// the device record is enough.
CScanFileInfo largeFileInfo(const DeviceFileRec& file, const QString& owner)
{
    CScanFileInfo info = SimJunkCleaner::FileInfo(file);
    if (LocalFiles::isVideo(info.strFileName) || LocalFiles::isPicture(info.strFileName))
        info.strLocalPath = LocalFiles::instance().copyOf(owner, file.key, info.strFileName);
    return info;
}

CScanFileInfo photoInfo(const PhotoRec& photo, const QString& owner)
{
    CScanFileInfo info;
    info.strFileName = photo.name;
    info.strFilePath = kCameraRoll + photo.name;
    info.llTime = photo.time;
    // A negative size would turn into a huge number when made unsigned, so it is reported as 0.
    info.llFileSize = quint64(qMax<qint64>(0, photo.size));
    info.bIsChecked = true;
    // The key is narrowed to int here, and find narrows the record's key in the same way before
    // comparing. The two casts have to stay alike.
    info.nFileIndex = int(photo.key);
    info.strLocalPath = LocalFiles::instance().copyOf(owner, photo.key, photo.name, photo.video);
    info.nFileType = photo.video ? 1 : 0;
    return info;
}
} // namespace

SimFileCleaner::SimFileCleaner(DataServices* services, DataServices::FileKind kind)
    : m_services(services), m_kind(kind)
{
}

ITask* SimFileCleaner::Scan(CCallBack* callback)
{
    // The scan function captures the owner text by value and not this object, so it does not
    // depend on the cleaner once the task is made.
    const QString owner = ownerOf(m_services->device());
    if (m_kind == DataServices::LargeFiles) {
        return m_services->scanTask<CScanFileInfo>(QStringLiteral("largeFiles"), callback,
                                                   [owner](const DataModel& model) {
            std::vector<CScanFileInfo> found;
            for (const DeviceFileRec& file : model.largeFiles.items)
                found.push_back(largeFileInfo(file, owner));
            return found;
        });
    }
    const bool compress = m_kind == DataServices::PhotoCompress;
    return m_services->scanTask<CScanFileInfo>(compress ? QStringLiteral("compressPhotos") : QStringLiteral("photos"),
                                               callback, [owner, compress](const DataModel& model) {
        std::vector<CScanFileInfo> found;
        for (const PhotoRec& photo : model.photos.items) {
            // Deleted photos are left out of both photo scans. The compress scan also leaves out
            // videos and photos that are already compressed.
            if (photo.deleted || (compress && (photo.video || photo.compressed)))
                continue;
            found.push_back(photoInfo(photo, owner));
        }
        return found;
    });
}

int SimFileCleaner::SetBackupPath(std::string path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_backupPath = std::move(path);
    return 0;
}

int SimFileCleaner::AddFile(const CScanFileInfo* file)
{
    if (!file)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The record is copied, so the caller may free or change its own after the call.
    m_added.push_back(*file);
    return 0;
}

SimFileCleaner::Batch SimFileCleaner::takeBatch()
{
    // Indexed by the kind's numeric value, as is the table of names in run, so the order of both
    // must follow the FileKind enumeration.
    static const char* const folders[] = {"Large", "Export", "Compress"};
    std::lock_guard<std::mutex> lock(m_mutex);
    Batch batch;
    // The swap empties the list, so a second run without new AddFile calls has no files. The
    // backup path stays for later batches; while it is empty the folder stays empty too, which run
    // treats as a write failure.
    batch.files.swap(m_added);
    if (!m_backupPath.empty()) {
        const QString key = DeviceKeyName(m_services->device()->request().deviceKey);
        batch.folder = QDir::cleanPath(QString::fromStdString(m_backupPath)) + QLatin1Char('/') + key
                       + QLatin1Char('/') + QLatin1String(folders[m_kind]);
    }
    return batch;
}

ITask* SimFileCleaner::ExportFiles(CCallBack* callback)
{
    return run(QStringLiteral("ExportFiles"), callback, true);
}

ITask* SimFileCleaner::ProcessFiles(CCallBack* callback)
{
    return run(QStringLiteral("ProcessFiles"), callback, false);
}

ITask* SimFileCleaner::run(const QString& call, CCallBack* callback, bool exportOnly)
{
    static const char* const kinds[] = {"largeFiles", "photos", "compressPhotos"};
    // Taken when the call is made and not when the operation runs, so files added in between wait
    // for the next batch.
    auto batch = std::make_shared<Batch>(takeBatch());
    const QString name = call + QLatin1Char(' ') + QLatin1String(kinds[m_kind]);
    // The operation uses this object's kind and methods, so the cleaner has to outlive it.
    return m_services->makeOperation(name, callback, [this, batch, exportOnly](DataOperation& op) {
        SimDevice* device = op.device();
        const qint64 itemMs = device->data().model().oneClick.itemMs;
        const int room = device->data().model().oneClick.exportRoom;
        if (batch->folder.isEmpty() || !QDir().mkpath(batch->folder)) {
            op.end(eNotifyFailed, asParam(kErrorBackupWrite), 0);
            return;
        }
        const bool compressing = m_kind == DataServices::PhotoCompress;
        // Exports report as export progress, and so does the first pass of a compression; plain
        // progress is for files that are also removed and for the second pass.
        const CallBackType perFile = exportOnly || compressing ? eNotifyExportProgress : eNotifyProgress;
        const QString owner = ownerOf(device);
        std::vector<std::pair<quint64, CScanFileInfo>> exported;
        qint64 bytes = 0;
        bool stopped = false;
        // A copy, because find overwrites it with the device's current record. The data is read
        // afresh for each file, so a file added twice to a removing batch is found once and then
        // ignored.
        for (CScanFileInfo file : batch->files) {
            quint64 key = 0;
            bool video = false;
            if (!find(device->data().model(), &file, &key, &video)) {
                Trace::add(QStringLiteral("Ignored %1 %2 %3").arg(device->tag(), op.name(),
                                                                  QString::fromStdString(file.strFilePath))
                               .toStdString());
                continue;
            }
            if (!op.pause(itemMs)) {
                op.end(eNotifyFailed, asParam(kErrorDeviceGone), 0);
                return;
            }
            const QString target = exportName(batch->folder, file.strFileName);
            // A negative room means no limit; a room of 2 lets two files through and fails on the
            // third. Files handled before a failure stay exported, and where the batch removes,
            // they stay removed.
            if ((room >= 0 && int(exported.size()) >= room)
                || !LocalFiles::instance().exportTo(owner, key, file.strFileName, video, target, file.llFileSize)) {
                op.end(eNotifyFailed, asParam(kErrorBackupWrite), 0);
                return;
            }
            file.strLocalPath = target.toStdString();
            // Removal comes after the successful export, so a failed write leaves the file on the
            // device.
            if (!exportOnly && !compressing) {
                remove(op, key);
                bytes += qint64(file.llFileSize);
            } else if (!compressing) {
                bytes += qint64(file.llFileSize);
            }
            exported.emplace_back(key, file);
            if (!op.send(perFile, exported.size(), batch->files.size(), &file)) {
                stopped = true;
                break;
            }
        }
        // Photos are made smaller only after the whole batch is exported, so a failed or stopped
        // export leaves them as they were on the device.
        if (compressing && !stopped) {
            int done = 0;
            for (auto& entry : exported) {
                if (!op.pause(itemMs)) {
                    op.end(eNotifyFailed, asParam(kErrorDeviceGone), 0);
                    return;
                }
                bytes += compress(op, entry.first, entry.second);
                if (!op.send(eNotifyProgress, quint64(++done), exported.size(), &entry.second))
                    break;
            }
        }
        // The bytes are the sizes of the exported files, but for a compression the space saved. A
        // stopped run also ends here, with what it had reached.
        op.end(eNotifyFinished, quint64(bytes), exported.size());
    });
}

bool SimFileCleaner::find(const DataModel& model, CScanFileInfo* file, quint64* key, bool* video) const
{
    const QString owner = ownerOf(m_services->device());
    if (m_kind == DataServices::LargeFiles) {
        for (const DeviceFileRec& rec : model.largeFiles.items) {
            // The path counts only when the index is 0; a record with another index that matches
            // no key is not looked up by path.
            if (int(rec.key) == file->nFileIndex || (file->nFileIndex == 0 && rec.path == file->strFilePath)) {
                *file = largeFileInfo(rec, owner);
                *key = rec.key;
                *video = LocalFiles::isVideo(file->strFileName);
                return true;
            }
        }
        return false;
    }
    for (const PhotoRec& rec : model.photos.items) {
        if (int(rec.key) == file->nFileIndex
            || (file->nFileIndex == 0 && kCameraRoll + rec.name == file->strFilePath)) {
            *file = photoInfo(rec, owner);
            *key = rec.key;
            *video = rec.video;
            // A photo marked as deleted is still in the list but counts as gone, so the batch
            // skips it.
            return !rec.deleted;
        }
    }
    return false;
}

void SimFileCleaner::remove(DataOperation& op, quint64 key) const
{
    SimDevice* device = op.device();
    const bool large = m_kind == DataServices::LargeFiles;
    device->changeData([&](DeviceData& data, qint64& usedBytes) {
        auto take = [&](auto& items) {
            for (auto it = items.begin(); it != items.end(); ++it) {
                if (it->key == key) {
                    // The size has to be read before the erase, which makes the iterator invalid;
                    // returning right after it keeps the loop from using it again.
                    usedBytes -= qMax<qint64>(0, it->size);
                    items.erase(it);
                    return;
                }
            }
        };
        DataModel& model = data.edit();
        if (large)
            take(model.largeFiles.items);
        else
            take(model.photos.items);
    });
}

qint64 SimFileCleaner::compress(DataOperation& op, quint64 key, const CScanFileInfo& file) const
{
    SimDevice* device = op.device();
    qint64 saved = 0;
    device->changeData([&](DeviceData& data, qint64& usedBytes) {
        for (PhotoRec& photo : data.edit().photos.items) {
            // The compressed mark keeps a photo that appears twice in a batch from being reduced
            // twice; the second time saves 0 bytes.
            if (photo.key == key && !photo.compressed) {
                // Three quarters are saved, rounded down: a photo of 10 bytes saves 7 and keeps 3.
                saved = photo.size * 75 / 100;
                photo.size -= saved;
                photo.compressed = true;
                usedBytes -= saved;
            }
        }
    });
    LocalFiles::shrink(LocalFiles::instance().copyOf(ownerOf(device), key, file.strFileName));
    return saved;
}

QString SimFileCleaner::exportName(const QString& folder, const std::string& name)
{
    const QString base = safeName(QFileInfo(QString::fromStdString(name)).fileName(), QStringLiteral("file"));
    // A name too long for a file system loses the end of its stem; the
    // extension and the numbering of equal names stay.
    const QFileInfo info(base);
    // Splits at the last dot: archive.tar.gz gives the stem archive.tar and the extension .gz.
    QString stem = info.completeBaseName();
    QString extension = QLatin1Char('.') + info.suffix();
    if (info.suffix().isEmpty() || utf8Bytes(info.suffix()) > kMaxSuffixBytes) {
        stem = base;
        extension.clear();
    }
    QString path = folder + QLatin1Char('/') + fitted(stem, extension);
    // Counts up until the name is free, so an existing file is not overwritten: with IMG_1.JPG
    // there, the next is IMG_1 (2).JPG. The number is part of the tail, so a long stem is cut
    // further to make room for it.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + fitted(stem, QStringLiteral(" (%1)").arg(n) + extension);
    return path;
}
} // namespace kvsim
