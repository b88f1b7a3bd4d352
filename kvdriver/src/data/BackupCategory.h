#pragma once

#include "CallBackType.h"
#include "DataModel.h"
#include "DataOperation.h"
#include "LiveItems.h"
#include "LoadTask.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

class CCallBack;
class ITask;

namespace kvsim
{
class SimDevice;

using KeySet = std::unordered_set<quint64>;

// What every manager of a backup category shares: LoadData reads the
// category out of the device's last backup when its task runs; an erase
// runs as one operation with exactly one end report (14, or 3 with the
// profile's code), takes out of the device's data (and its backup) the
// records of the items it names, and ignores, with a trace line, every
// address that is not a live item of the category.
class BackupCategory
{
public:
    using Failure = std::function<qint64(const DataModel&)>;

    BackupCategory(SimDevice* device, const QString& name, Failure failure);

    SimDevice* device() const { return m_device; }
    const QString& name() const { return m_name; }
    // Local files of this device are told apart by this folder name.
    QString owner() const;

protected:
    // The task of LoadData: build gets the backup's records under the lock.
    ITask* loadTask(const QString& call, std::function<void(const DataModel&)> build);

    // An erase of the items named; remove takes their keys out of the data.
    template <class Pointer, class Item>
    ITask* eraseTask(const QString& call, CCallBack* callback, const std::vector<Pointer>& items,
                     LiveItems<Item>* live, std::function<void(DataModel&, const KeySet&)> remove)
    {
        std::vector<const void*> addresses;
        addresses.reserve(items.size());
        for (Pointer item : items)
            addresses.push_back(static_cast<const void*>(item));
        auto resolve = [this, addresses, live, call](const DataModel&, KeySet& keys) {
            for (const void* address : addresses) {
                quint64 key = 0;
                if (live->take(address, &key))
                    keys.insert(key);
                else
                    ignored(call, address);
            }
            return !keys.empty();
        };
        return erase(call, callback, int(addresses.size()), resolve, std::move(remove));
    }
    // An erase of the records the data marks deleted: collect names their
    // keys (in the program's backup), dropLive makes their items unnamed and
    // remove takes them out.
    ITask* eraseDeletedTask(const QString& call, CCallBack* callback, int count,
                            std::function<void(const DataModel&, KeySet&)> collect,
                            std::function<void(const KeySet&)> dropLive,
                            std::function<void(DataModel&, const KeySet&)> remove);

    // The app whose data a deleted-records erase of this category shrinks:
    // its data size, and the space the device uses, go down by the bytes
    // bytesOf counts for the keys removed.
    void chargeApp(const std::string& appName, std::function<qint64(const DataModel&, const KeySet&)> bytesOf);

    template <class R>
    static void removeKeys(std::vector<R>& records, const KeySet& keys)
    {
        removeIf(records, [&keys](const R& record) { return keys.count(record.key) > 0; });
    }
    template <class R, class P>
    static void removeIf(std::vector<R>& records, P predicate)
    {
        records.erase(std::remove_if(records.begin(), records.end(), predicate), records.end());
    }

    // A handle an erase named that is no live item: traced, otherwise ignored.
    void ignored(const QString& call, const void* address) const;
    // A call naming `count` items, as erases trace it.
    void traceCall(const QString& call, int count) const;

    std::mutex m_mutex;   // guards the live items of the derived manager

private:
    // resolve runs under the lock when the erase runs and fills the keys;
    // when it answers true, remove changes each copy of the data (device
    // and backup). charge: the erase shrinks the charged app.
    ITask* erase(const QString& call, CCallBack* callback, int count,
                 std::function<bool(const DataModel&, KeySet&)> resolve,
                 std::function<void(DataModel&, const KeySet&)> remove, bool charge = false);
    // Lowers the charged app's data size in the model; the bytes taken.
    qint64 chargeIn(DataModel& model, const KeySet& keys) const;

    SimDevice* m_device;
    QString m_name;
    Failure m_failure;
    std::vector<std::unique_ptr<LoadTask>> m_loads;
    std::string m_chargedApp;
    std::function<qint64(const DataModel&, const KeySet&)> m_bytesOf;
};
} // namespace kvsim
