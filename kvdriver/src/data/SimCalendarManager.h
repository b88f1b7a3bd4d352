/*
 * Turns the calendar records of the data model into CCalendar items. The traits supply the records
 * and the conversion, and RecordListManager implements the whole interface on top of them.
 */
#pragma once

#include "RecordData.h"
#include "RecordListManager.h"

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
        // The general-purpose fields carry event data here: strText1 the record's calendar, nFlag
        // 1 for an all-day event.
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
class SimCalendarManager final : public RecordListManager<ICalendarManager, CalendarManagerTraits>
{
public:
    explicit SimCalendarManager(SimDevice* device) : RecordListManager(device, QStringLiteral("calendar")) {}
};
} // namespace kvsim
