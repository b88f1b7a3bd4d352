/*
 * Presents the notes in the device's data, with their attachments, through the note manager
 * interface. The traits build one note and its attachments from a record, and the shared record
 * store does the loading, counting and erasing that the manager forwards to it.
 */
#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct NoteManagerTraits
{
    using Item = CMemo;
    using Record = NoteRec;
    using Part = NoteAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.notes; }
    static Category<Record>& records(DataModel& m) { return m.notes; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>& parts, const Record& r, const QString& owner)
    {
        auto* note = items.keep(std::make_unique<CMemo>());
        for (const FileRec& file : r.attachments) {
            // The parts list owns the attachment, and the note below holds just a pointer to it.
            // The parts therefore have to live as long as the notes that refer to them.
            auto* attachment = parts.keep(std::make_unique<NoteAttachment>());
            attachment->strPath = LocalFiles::instance().copyOf(owner, file.key, file.name);
            attachment->strFileName = file.name;
            // A double holds whole byte counts exactly up to 2 to the power of 53.
            attachment->dFileSize = double(file.size);
            note->vAttachments.push_back(attachment);
            // Registered under the key of its file, the same key that names the local copy, which
            // ties the object to its record.
            parts.add(attachment, file.key);
        }
        note->strTitle = r.title;
        note->strBody = r.body;
        note->nCreateTime = int(r.created);
        note->nModifyTime = int(r.modified);
        // Deleted notes are built too and only marked, so callers have to look at this flag.
        note->nIsDeleted = r.deleted ? 1 : 0;
        return note;
    }
};

// Notes of the backup, with their attachments.
class SimNoteManager : public INoteManager, public RecordStore<NoteManagerTraits>
{
public:
    explicit SimNoteManager(SimDevice* device) : RecordStore<NoteManagerTraits>(device, QStringLiteral("notes")) {}
    virtual ~SimNoteManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    Item* GetItem(int index) override { return item(index); }
    std::vector<NoteAttachment*>* GetAttachments() override { return parts(); }
    ITask* EraseItems(std::vector<Item*> items, CCallBack* callback) override
    {
        return eraseItems(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAttachments(std::vector<NoteAttachment*> items, CCallBack* callback) override
    {
        return eraseParts(QStringLiteral("EraseAttachments"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
