#pragma once

#include "RecordData.h"
#include "RecordStore.h"

namespace kvsim
{
struct CalendarManagerTraits
{
    using Item = CCalendar;
    using Record = EventRec;
    using Part = NoAttachment;
    static const Category<Record>& records(const DataModel& m) { return m.calendar; }
    static Category<Record>& records(DataModel& m) { return m.calendar; }
    static Item* make(LiveItems<Item>& items, LiveItems<Part>&, const Record& r, const QString&)
    {
        auto* event = items.keep(std::make_unique<CCalendar>());
        event->strText1 = r.calendar;
        event->llEndTime = r.end;
        event->strLocation = r.location;
        event->llStartTime = r.start;
        event->strTitle = r.title;
        event->nFlag = r.allDay ? 1 : 0;
        event->nIsDeleted = r.deleted ? 1 : 0;
        return event;
    }
};

// Calendar events of the backup.
class SimCalendarManager : public ICalendarManager, public RecordStore<CalendarManagerTraits>
{
public:
    explicit SimCalendarManager(SimDevice* device) : RecordStore<CalendarManagerTraits>(device, QStringLiteral("calendar")) {}
    virtual ~SimCalendarManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    Item* GetItem(int index) override { return item(index); }
    ITask* EraseItems(std::vector<Item*> items, CCallBack* callback) override
    {
        return eraseItems(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
