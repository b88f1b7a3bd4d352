/*
 * Turns the backup's call log into rows for the store, newest first, with a contact name looked up
 * for each number. Load goes through the address book load before it opens the call log, then
 * collects the rows with a cancel check before each index. The finished list is ordered and
 * published in one step.
 */
#include "CProcessLoadCallLogTask.h"

#include "CContactNameCache.h"
#include "CGlobalData.h"
#include "CProcessLoadAddressBookTask.h"
#include "RecordData.h"

#include <cstdio>

namespace {
// Hours, minutes and seconds, each at least two digits.
QString Duration(int d)
{
    // 3725 seconds gives 01:02:05; hours are not capped, so 360000 gives 100:00:00.
    if (d >= 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", d / 3600, (d % 3600) / 60, d % 60);
        return QString::fromLatin1(text);
    }
    // Division truncates toward zero, so a negative duration keeps its sign in each nonzero field:
    // -65 gives 00:-1:-5.
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(d / 3600, 2, 10, zero)
        .arg((d % 3600) / 60, 2, 10, zero)
        .arg(d % 60, 2, 10, zero);
}
} // namespace

CProcessLoadCallLogTask::CProcessLoadCallLogTask(Complete complete, std::optional<ERASE_TYPE> keep)
    : CProcessLoadDataTask("CProcessLoadCallLogTask", complete)
{
    m_oRecordType = keep;
}

void CProcessLoadCallLogTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLCallLogSession.clear(); });
}

bool CProcessLoadCallLogTask::Load(IBackupDataManager* backup)
{
    if (!CProcessLoadAddressBookTask::LoadOnce(this))
        return false;
    ICallLogManager* manager = OpenCategory(backup, &IBackupDataManager::GetCallLogManager);
    if (!manager)
        return true;

    CContactNameCache names;
    QList<CALL_LOG_SESSION> calls;
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        const CCalllog* item = manager->GetItem(i);
        if (!item || !KeepRecord(item->nIsDeleted != 0))
            return;
        CALL_LOG_SESSION call;
        call.nID = quint64(reinterpret_cast<quintptr>(item));
        call.strNumber = Text(item->strNumber);
        call.strContactName = names.NameOf(call.strNumber);
        call.nTime = item->nTime;
        call.strDate = DateText(quint32(item->nTime), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        call.strDuration = Duration(item->nDuration);
        call.nCallType = item->nCallType;
        call.bIsDeleted = item->nIsDeleted != 0;
        calls.append(call);
    });
    // The rows built so far are dropped, and the store stays as Clear left it.
    if (!complete)
        return false;
    // Times 5, 9, 5 at indexes 0, 1, 2 come out as indexes 1, 2, 0.
    OrderAsInserted(calls, [](const CALL_LOG_SESSION& call) { return quint32(call.nTime); });
    CGlobalData::Publish(&CGlobalData::m_obLCallLogSession, calls);
    return true;
}
