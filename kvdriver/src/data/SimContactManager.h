/*
 * Turns the contact records of the data model into CContact items with their phone numbers.
 * LoadData fills the list through the traits' make, and the count and item calls then read that
 * list.
 */
#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct ContactManagerTraits
{
    using Item = CContact;
    using Record = ContactRec;
    using Part = NoAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.contacts; }
    static Category<Record>& records(DataModel& m) { return m.contacts; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString&)
    {
        auto* contact = items.keep(std::make_unique<CContact>());
        contact->strFirstName = r.first;
        contact->strLastName = r.last;
        contact->strText1 = r.company;
        for (const std::string& number : r.phones) {
            // Each number becomes an object owned by items, and the contact holds plain pointers
            // to it. Only the contact is returned, so load adds no list entry for a phone.
            auto* phone = items.keep(std::make_unique<CContactPhone>());
            phone->strNumber = number;
            contact->vPhones.push_back(phone);
        }
        contact->nIsDeleted = r.deleted ? 1 : 0;
        return contact;
    }
};

// Contacts of the backup; erased only all at once.
class SimContactManager : public IContactManager, public RecordStore<ContactManagerTraits>
{
public:
    explicit SimContactManager(SimDevice* device) : RecordStore<ContactManagerTraits>(device, QStringLiteral("contacts")) {}
    virtual ~SimContactManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    Item* GetItem(int index) override { return item(index); }
    // Erases just the contacts marked deleted, the ones that load shows with nIsDeleted 1.
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
