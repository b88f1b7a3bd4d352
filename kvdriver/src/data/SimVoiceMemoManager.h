/*
 * Presents the voice memos of the backup through IVoiceMemoManager. RecordStore finds the records
 * through the traits and has make turn each one into a CVoiceMemo with a local copy of its sound
 * file.
 */
#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct VoiceMemoManagerTraits
{
    using Item = CVoiceMemo;
    using Record = MemoRec;
    using Part = NoAttachment;
    // Both overloads must name the same category, or reading and erasing would work on different
    // records.
    static const Category<Record>& records(const DataModel& m) { return m.voiceMemos; }
    static Category<Record>& records(DataModel& m) { return m.voiceMemos; }
    // llValue1 the length in seconds, llValue2 the size in bytes.
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString& owner)
    {
        auto* memo = items.keep(std::make_unique<CVoiceMemo>());
        memo->strName = r.name;
        // The record name gets the extension here: "Note" is copied as "Note.m4a".
        memo->strPath = LocalFiles::instance().copyOf(owner, r.key, r.name + ".m4a");
        // Clamped before the cast, since -1 as an unsigned 64-bit number would be
        // 18446744073709551615.
        memo->llValue1 = quint64(qMax<qint64>(0, r.duration));
        memo->llValue2 = quint64(qMax<qint64>(0, r.size));
        memo->nIsDeleted = r.deleted ? 1 : 0;
        return memo;
    }
};

// Voice memos of the backup; erased only all at once.
class SimVoiceMemoManager : public IVoiceMemoManager, public RecordStore<VoiceMemoManagerTraits>
{
public:
    explicit SimVoiceMemoManager(SimDevice* device) : RecordStore<VoiceMemoManagerTraits>(device, QStringLiteral("voiceMemos")) {}
    virtual ~SimVoiceMemoManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    Item* GetItem(int index) override { return item(index); }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
