#pragma once

#include "BackupCategory.h"
#include "ChatStore.h"
#include "LocalFiles.h"

#include <memory>

namespace kvsim
{
// The shape every manager of a list of records shares (contacts, calls,
// notes, Safari, photos, calendar, bookmarks, voice memos). T names:
//   Item, Record, Part (the attachment objects, or NoAttachment);
//   records(DataModel&) -> Category<Record>& (and the const form);
//   make(LiveItems<Item>&, LiveItems<Part>&, const Record&, const QString& owner) -> Item*.
template <class T>
class RecordStore : public BackupCategory
{
public:
    using Item = typename T::Item;
    using Record = typename T::Record;
    using Part = typename T::Part;

    RecordStore(SimDevice* device, const QString& name)
        : BackupCategory(device, name, [](const DataModel& m) { return T::records(m).eraseFailure; })
    {
    }

protected:
    ITask* load(const QString& call)
    {
        return loadTask(call, [this](const DataModel& model) {
            m_items.reset();
            m_parts.reset();
            const std::vector<Record>& records = T::records(model).items;
            m_items.reserve(records.size());
            const QString folder = owner();
            for (const Record& record : records) {
                if (Item* item = T::make(m_items, m_parts, record, folder))
                    m_items.add(item, record.key);
            }
        });
    }
    int count() const { return m_items.count(); }
    Item* item(int index) const { return m_items.at(index); }
    std::vector<Part*>* parts() { return m_parts.list(); }

    ITask* eraseItems(const QString& call, const std::vector<Item*>& items, CCallBack* callback)
    {
        return eraseTask(call, callback, items, &m_items, [](DataModel& model, const KeySet& keys) {
            removeKeys(T::records(model).items, keys);
        });
    }
    // Attachments kept in the records' attachments lists.
    ITask* eraseParts(const QString& call, const std::vector<Part*>& parts, CCallBack* callback)
    {
        return eraseTask(call, callback, parts, &m_parts, [](DataModel& model, const KeySet& keys) {
            for (Record& record : T::records(model).items)
                removeKeys(record.attachments, keys);
        });
    }
    // The records the data marks deleted, with their attachments; records
    // that cannot be deleted (cookies, cache) stay.
    ITask* eraseAll(const QString& call, CCallBack* callback)
    {
        return eraseDeletedTask(
            call, callback, 0,
            [](const DataModel& model, KeySet& keys) {
                for (const Record& record : T::records(model).items) {
                    if (isDeleted(record, 0)) {
                        keys.insert(record.key);
                        addPartKeys(record, keys, 0);
                    }
                }
            },
            [this](const KeySet& keys) {
                m_items.dropKeys(keys);
                m_parts.dropKeys(keys);
            },
            [](DataModel& model, const KeySet& keys) { removeKeys(T::records(model).items, keys); });
    }

private:
    template <class R>
    static auto isDeleted(const R& record, int) -> decltype(bool(record.deleted))
    {
        return record.deleted;
    }
    template <class R>
    static bool isDeleted(const R&, long)
    {
        return false;
    }
    template <class R>
    static auto addPartKeys(const R& record, KeySet& keys, int) -> decltype(void(record.attachments.size()))
    {
        for (const auto& part : record.attachments)
            keys.insert(part.key);
    }
    template <class R>
    static void addPartKeys(const R&, KeySet&, long)
    {
    }

    LiveItems<Item> m_items;
    LiveItems<Part> m_parts;
};
} // namespace kvsim
