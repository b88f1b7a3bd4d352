/*
 * Copies the driver's voice memos into the global store. Load passes over null items and those
 * KeepRecord rejects for their deleted state, and publishes the remaining memos as one list. Clear
 * empties that list.
 */
#include "CProcessLoadVoiceMemosTask.h"

#include "CGlobalData.h"
#include "RecordData.h"

CProcessLoadVoiceMemosTask::CProcessLoadVoiceMemosTask(Complete complete, std::optional<ERASE_TYPE> keep)
    : CProcessLoadDataTask("CProcessLoadVoiceMemosTask", complete)
{
    // The base constructor takes only the name and callback here, so the optional record type is
    // set afterwards.
    m_oRecordType = keep;
}

void CProcessLoadVoiceMemosTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLVoiceMemo.clear(); });
}

bool CProcessLoadVoiceMemosTask::Load(IBackupDataManager* backup)
{
    IVoiceMemoManager* manager = OpenCategory(backup, &IBackupDataManager::GetVoiceMemoManager);
    if (!manager)
        return true;
    QList<VOICEMEMO> memos;
    Walk(manager->GetCount(), false, [&](int i) {
        const CVoiceMemo* item = manager->GetItem(i);
        if (!item || !KeepRecord(item->nIsDeleted != 0))
            return;
        VOICEMEMO memo;
        memo.strName = Text(item->strName);
        memo.strFilePath = Text(item->strPath);
        memo.llValue1 = qint64(item->llValue1);
        memo.llValue2 = qint64(item->llValue2);
        memo.bIsDeleted = item->nIsDeleted != 0;
        memos.append(memo);
    });
    CGlobalData::Publish(&CGlobalData::m_obLVoiceMemo, memos);
    return true;
}
