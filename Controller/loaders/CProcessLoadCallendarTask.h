/*
 * Declares the calendar event loader, together with the comparison and the sort it applies, which
 * including code can call too.
 */
#pragma once

#include "CProcessLoadDataTask.h"

#include "ScanRecords.h"

class CProcessLoadCallendarTask : public CProcessLoadDataTask
{
public:
    explicit CProcessLoadCallendarTask(Complete complete, std::optional<ERASE_TYPE> keep = std::nullopt);

protected:
    void Clear() override;
    bool Load(IBackupDataManager* backup) override;
};

bool CompareCalendarByDate(const CALENDAR& a, const CALENDAR& b);
void SortCalendarByDate(QList<CALENDAR>* list);
