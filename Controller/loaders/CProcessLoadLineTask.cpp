/*
 * Loads LINE chats and their messages into the store without sorting them. Load walks the threads
 * with a cancel check before each, keeps messages whose deleted state matches the erase type, and
 * publishes the list once the walk is complete.
 */
#include "CProcessLoadLineTask.h"

#include "CGlobalData.h"
#include "MessageData.h"

CProcessLoadLineTask::CProcessLoadLineTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadLineTask", complete, type)
{
}

void CProcessLoadLineTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLLineSession.clear(); });
}

bool CProcessLoadLineTask::Load(IBackupDataManager* backup)
{
    ILineManager* manager = OpenCategory(backup, &IBackupDataManager::GetLineManager);
    if (!manager)
        return true;

    // Chats and messages stay in the driver's order.
    QList<LINE_SMS> chats;
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        ILineSmsThread* thread = manager->GetThread(i);
        if (!thread)
            return;
        LINE_SMS chat;
        CopyThreadFields(chat, thread);
        const int count = thread->GetMessageCount();
        for (int j = 0; j < count; ++j) {
            const CLineMessage* item = thread->GetMessage(j);
            // Type 0 needs text to be kept; a message of any other type stays even when its text
            // is empty.
            if (!item || (item->nType == 0 && item->strText.empty()) || !Keep(item->nIsDeleted != 0))
                continue;
            LINE_SMS_INFO message;
            // Going through text gives the time the same reading as TextSeconds gives elsewhere:
            // the low 32 bits, so 4294967297 becomes 1.
            message.strDate = DateText(TextSeconds(QString::number(item->llTime)), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
            message.nDirection = item->nDirection;
            message.nValue1 = item->nValue1;
            message.nType = item->nType;
            message.strText = Text(item->strText);
            message.bIsDeleted = item->nIsDeleted != 0;
            message.strText1 = Text(item->strText1);
            chat.vMessage.append(message);
        }
        // A chat whose messages were all filtered out is not listed.
        if (!chat.vMessage.isEmpty())
            chats.append(chat);
    });
    if (!complete)
        return false;
    CGlobalData::Publish(&CGlobalData::m_obLLineSession, chats);
    return true;
}
