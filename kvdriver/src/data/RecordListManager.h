#pragma once

#include "RecordStore.h"

namespace kvsim
{
// A manager whose interface is the plain list of records: load, count, item,
// erase some, erase all (calls, calendar and the three Safari lists).
template <class Interface, class T>
class RecordListManager : public Interface, public RecordStore<T>
{
public:
    using Item = typename T::Item;

    RecordListManager(SimDevice* device, const QString& name) : RecordStore<T>(device, name) {}

    ITask* LoadData(int) override { return this->load(QStringLiteral("LoadData")); }
    int GetCount() override { return this->count(); }
    Item* GetItem(int index) override { return this->item(index); }
    ITask* EraseItems(std::vector<Item*> items, CCallBack* callback) override
    {
        return this->eraseItems(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return this->eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
