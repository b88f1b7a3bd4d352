#pragma once

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kvsim
{
// The driver objects one load of a category handed out, and which of them
// an erase may still name. Objects stay at their addresses until the
// category is loaded again; the objects of the last few loads are kept
// beyond that, so a stale address handed back never matches a new object.
template <class Item>
class LiveItems
{
public:
    // Starts a new load: the current objects become stale.
    void reset()
    {
        if (!m_owned.empty())
            m_retired.push_back(std::move(m_owned));
        while (m_retired.size() > kKeptLoads)
            m_retired.pop_front();
        m_owned.clear();
        m_items.clear();
        m_live.clear();
        m_sorted = true;
    }

    // Keeps an object of this load alive until the load is retired.
    template <class T>
    T* keep(std::unique_ptr<T> object)
    {
        m_owned.emplace_back(object.get(), [](void* kept) { delete static_cast<T*>(kept); });
        return object.release();
    }
    // Lists an item (at the next index) and lets erases name it.
    void add(Item* item, quint64 key)
    {
        m_items.push_back(item);
        m_live.push_back(Entry{static_cast<const void*>(item), key, true});
        m_sorted = false;
    }
    void reserve(std::size_t count)
    {
        m_items.reserve(count);
        m_live.reserve(count);
    }

    int count() const { return int(m_items.size()); }
    Item* at(int index) const { return index >= 0 && index < count() ? m_items[std::size_t(index)] : nullptr; }
    std::vector<Item*>* list() { return &m_items; }

    // The record key of a live item, which stops being live; false for an
    // address this load did not hand out or that was erased already.
    bool take(const void* address, quint64* key)
    {
        Entry* found = live(address);
        if (!found)
            return false;
        *key = found->key;
        found->live = false;
        return true;
    }
    // The record key of a live item; false as for take, and it stays live.
    bool find(const void* address, quint64* key) const
    {
        const Entry* found = live(address);
        if (!found)
            return false;
        *key = found->key;
        return true;
    }
    // The items of these record keys were erased: they may not be named again.
    template <class Keys>
    void dropKeys(const Keys& keys)
    {
        for (Entry& entry : m_live) {
            if (entry.live && keys.count(entry.key))
                entry.live = false;
        }
    }

private:
    struct Entry
    {
        const void* address;
        quint64 key;
        bool live;
    };

    // The live entry of an address, or null. A load only appends; the
    // entries are sorted by address at the first look-up after it, which
    // (like every call here but count, at and list) runs under the owner's
    // lock.
    Entry* live(const void* address) const
    {
        if (!m_sorted) {
            std::stable_sort(m_live.begin(), m_live.end(), [](const Entry& a, const Entry& b) {
                return std::less<const void*>()(a.address, b.address);
            });
            // An address listed twice names its first item only.
            for (std::size_t i = 1; i < m_live.size(); ++i) {
                if (m_live[i].address == m_live[i - 1].address)
                    m_live[i].live = false;
            }
            m_sorted = true;
        }
        auto found = std::lower_bound(m_live.begin(), m_live.end(), address, [](const Entry& entry, const void* wanted) {
            return std::less<const void*>()(entry.address, wanted);
        });
        if (found == m_live.end() || found->address != address || !found->live)
            return nullptr;
        return &*found;
    }

    static constexpr std::size_t kKeptLoads = 4;
    // Owned objects of any type, each with its own deleter.
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    std::vector<Item*> m_items;
    // Every item this load listed, by address once sorted.
    mutable std::vector<Entry> m_live;
    mutable bool m_sorted = true;
    std::vector<Owned> m_owned;
    std::deque<std::vector<Owned>> m_retired;
};
} // namespace kvsim
