/*
 * Loads calendar events into the store, latest start first, with events that have no start time
 * behind all that have one. Load builds the events in a list of its own, sorts it with the
 * functions defined here and publishes it.
 */
#include "CProcessLoadCallendarTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

bool CompareCalendarByDate(const CALENDAR& a, const CALENDAR& b)
{
    // A start counts as set above 0. Starts 50, 0 and 80 sort as 80, 50, 0, and events without a
    // start order among themselves by end, latest first. Comparing the two groups before the times
    // keeps the ordering consistent, which std::stable_sort requires.
    const bool aStarts = a.llStartTime > 0;
    const bool bStarts = b.llStartTime > 0;
    if (aStarts != bStarts)
        return aStarts;
    if (aStarts)
        return a.llStartTime > b.llStartTime;
    return a.llEndTime > b.llEndTime;
}

void SortCalendarByDate(QList<CALENDAR>* list)
{
    // Events that compare equal keep the order they had in the list.
    std::stable_sort(list->begin(), list->end(), CompareCalendarByDate);
}

CProcessLoadCallendarTask::CProcessLoadCallendarTask(Complete complete, std::optional<ERASE_TYPE> keep)
    : CProcessLoadDataTask("CProcessLoadCallendarTask", complete)
{
    m_oRecordType = keep;
}

void CProcessLoadCallendarTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLCalendarInfo.clear(); });
}

bool CProcessLoadCallendarTask::Load(IBackupDataManager* backup)
{
    ICalendarManager* manager = OpenCategory(backup, &IBackupDataManager::GetCalendarManager);
    if (!manager)
        return true;
    const QString pattern = QStringLiteral("MM/dd/yyyy hh:mm");
    QList<CALENDAR> events;
    Walk(manager->GetCount(), false, [&](int i) {
        const CCalendar* item = manager->GetItem(i);
        if (!item || !KeepRecord(item->nIsDeleted != 0))
            return;
        CALENDAR event;
        event.nID = quint64(reinterpret_cast<quintptr>(item));
        event.strText1 = Text(item->strText1);
        event.nValue1 = item->nValue1;
        event.strText2 = Text(item->strText2);
        event.strLocation = Text(item->strLocation);
        event.strText3 = Text(item->strText3);
        event.strTitle = Text(item->strTitle);
        event.bFlag = item->nFlag != 0;
        event.bIsDeleted = item->nIsDeleted != 0;
        // A time of 0 or less is not copied: the event keeps the CALENDAR defaults and no date
        // text is made, instead of one showing the start of 2001.
        if (item->llStartTime > 0) {
            event.llStartTime = item->llStartTime;
            event.strStartDate = DateText(quint32(quint64(item->llStartTime)), pattern);
        }
        if (item->llEndTime > 0) {
            event.llEndTime = item->llEndTime;
            event.strEndDate = DateText(quint32(quint64(item->llEndTime)), pattern);
        }
        events.append(event);
    });
    SortCalendarByDate(&events);
    CGlobalData::Publish(&CGlobalData::m_obLCalendarInfo, events);
    return true;
}
