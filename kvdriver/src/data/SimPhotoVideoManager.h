/*
 * Presents the camera roll in the device's data through the photo manager interface, using the
 * scan record as its item type. The traits build one item per photo or video, and the record store
 * keeps the items and carries out loading and erasing.
 */
#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct PhotoVideoManagerTraits
{
    using Item = CScanFileInfo;
    using Record = PhotoRec;
    using Part = NoAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.photos; }
    static Category<Record>& records(DataModel& m) { return m.photos; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString& owner)
    {
        auto* file = items.keep(std::make_unique<CScanFileInfo>());
        file->strFileName = r.name;
        file->strFilePath = "/var/mobile/Media/DCIM/100APPLE/" + r.name;
        file->llTime = r.time;
        // Made 0 when negative, as the unsigned field would otherwise show a huge size.
        file->llFileSize = quint64(qMax<qint64>(0, r.size));
        file->bIsChecked = true;
        file->nFileIndex = int(r.key);
        file->strLocalPath = LocalFiles::instance().copyOf(owner, r.key, r.name, r.video);
        file->nFileType = r.video ? 1 : 0;
        // Deleted photos are listed here with a mark, whereas the scans of SimFileCleaner leave
        // them out.
        file->nIsDeleted = r.deleted ? 1 : 0;
        return file;
    }
};

// Photos and videos of the backup (camera roll).
class SimPhotoVideoManager : public IPhotoVideoManager, public RecordStore<PhotoVideoManagerTraits>
{
public:
    explicit SimPhotoVideoManager(SimDevice* device) : RecordStore<PhotoVideoManagerTraits>(device, QStringLiteral("photos")) {}
    virtual ~SimPhotoVideoManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    int GetItem(CScanFileInfo** out, int index) override
    {
        // The result is written only when there is a place for it. An index for which the store
        // gives no item sets the pointer to null and returns -1.
        if (!out)
            return -1;
        *out = item(index);
        return *out ? 0 : -1;
    }
    ITask* EraseItems(std::vector<Item*> items, CCallBack* callback) override
    {
        return eraseItems(QStringLiteral("EraseItems"), items, callback);
    }
};
} // namespace kvsim
