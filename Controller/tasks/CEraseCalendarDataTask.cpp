/*
 * Erases calendar items: the private type erases only the listed ids, while any other type erases
 * the whole category and ignores the ids.
 */
#include "CEraseCalendarDataTask.h"

#include "CCtrlEraseCalendarDataCallback.h"

CEraseCalendarDataTask::CEraseCalendarDataTask(ERASE_TYPE type, const std::vector<unsigned long long>& ids, Complete complete)
{
    auto* callback = AdoptCallback(new CCtrlEraseCalendarDataCallback(complete));
    ICalendarManager* manager = CategoryManager(&IBackupDataManager::GetCalendarManager);
    // No manager means no driver task is bound.
    if (!manager)
        return;
    BindITask(type == eEraseTypePrivate
                  ? manager->EraseItems(ToItems<CCalendar>(ids), callback)
                  : manager->EraseAll(callback));
}
