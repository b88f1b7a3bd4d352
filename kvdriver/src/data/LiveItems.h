#pragma once

#include <QtGlobal>

#include <deque>
#include <memory>
#include <unordered_map>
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
    }

    // Keeps an object of this load alive until the load is retired.
    template <class T>
    T* keep(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        m_owned.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }
    // Lists an item (at the next index) and lets erases name it.
    void add(Item* item, quint64 key)
    {
        m_items.push_back(item);
        m_live.emplace(static_cast<const void*>(item), key);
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
        auto found = m_live.find(address);
        if (found == m_live.end())
            return false;
        *key = found->second;
        m_live.erase(found);
        return true;
    }
    // The record key of a live item; false as for take, and it stays live.
    bool find(const void* address, quint64* key) const
    {
        auto found = m_live.find(address);
        if (found == m_live.end())
            return false;
        *key = found->second;
        return true;
    }
    // The items of these record keys were erased: they may not be named again.
    template <class Keys>
    void dropKeys(const Keys& keys)
    {
        for (auto it = m_live.begin(); it != m_live.end();) {
            if (keys.count(it->second))
                it = m_live.erase(it);
            else
                ++it;
        }
    }

private:
    static constexpr std::size_t kKeptLoads = 4;
    std::vector<Item*> m_items;
    std::unordered_map<const void*, quint64> m_live;
    std::vector<std::shared_ptr<void>> m_owned;
    std::deque<std::vector<std::shared_ptr<void>>> m_retired;
};
} // namespace kvsim
