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
    ITask* eraseAll(const QString& call, CCallBack* callback)
    {
        return eraseAllTask(call, callback,
                            [this]() {
                                m_items.dropAll();
                                m_parts.dropAll();
                            },
                            [](DataModel& model) { T::records(model).items.clear(); });
    }

private:
    LiveItems<Item> m_items;
    LiveItems<Part> m_parts;
};
} // namespace kvsim
