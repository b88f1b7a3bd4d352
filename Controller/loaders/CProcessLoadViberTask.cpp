/*
 * Copies the driver's Viber chats into the global store, newest first. Load builds a chat for each
 * thread, filters its messages, sorts them by time, and then sorts the chats by their newest
 * message. The inner sort has to come first, because the chat comparison looks only at the first
 * message.
 */
#include "CProcessLoadViberTask.h"

#include "CGlobalData.h"
#include "MessageData.h"

bool CompareViberInByDate(const VIBER_SMS_INFO& a, const VIBER_SMS_INFO& b)
{
    return a.nTime > b.nTime;
}

bool CompareViberOutByDate(const VIBER_SMS& a, const VIBER_SMS& b)
{
    // first() needs a non-empty list, so a chat without messages is ordered neither before nor
    // after another. Load drops such chats before sorting.
    if (a.vMessage.isEmpty() || b.vMessage.isEmpty())
        return false;
    return CompareViberInByDate(a.vMessage.first(), b.vMessage.first());
}

CProcessLoadViberTask::CProcessLoadViberTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadViberTask", complete, type)
{
}

void CProcessLoadViberTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) { data.m_obLViberSession.clear(); });
}

bool CProcessLoadViberTask::Load(IBackupDataManager* backup)
{
    IViberManager* manager = OpenCategory(backup, &IBackupDataManager::GetViberManager);
    if (!manager)
        return true;

    QList<VIBER_SMS> chats;
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        IViberSmsThread* thread = manager->GetThread(i);
        if (!thread)
            return;
        VIBER_SMS chat;
        chat.nID = quint64(reinterpret_cast<quintptr>(thread));
        chat.strUserID = Text(thread->strUserID);
        chat.llValue1 = thread->llValue1;
        chat.strDisplayName = Text(thread->strDisplayName);
        chat.strText1 = Text(thread->strText1);
        chat.strText2 = Text(thread->strText2);
        const int count = thread->GetMessageCount();
        for (int j = 0; j < count; ++j) {
            const CViberMessage* item = thread->GetMessage(j);
            if (!item || item->strText.empty() || !Keep(item->nIsDeleted != 0))
                continue;
            VIBER_SMS_INFO message;
            message.nID = item->llID;
            // The driver gives the date as text; the sort key and the displayed date both come
            // from this one parsed value, so they agree.
            const quint32 seconds = TextSeconds(Text(item->strDate));
            message.nTime = seconds;
            message.strDate = DateText(seconds, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
            message.strText1 = Text(item->strText1);
            message.strText2 = Text(item->strText2);
            message.strType = Text(item->strType);
            message.strText3 = Text(item->strText3);
            message.strText = Text(item->strText);
            message.bIsDeleted = item->nIsDeleted != 0;
            message.nValue1 = item->nValue1;
            message.strText4 = Text(item->strText4);
            chat.vMessage.append(message);
        }
        // Returning here ends the work for this thread only; a chat whose messages were all
        // filtered out is not listed.
        if (chat.vMessage.isEmpty())
            return;
        // Equal times keep the driver's order: 5, 9, 5 becomes 9, then the two fives as they came.
        std::stable_sort(chat.vMessage.begin(), chat.vMessage.end(), CompareViberInByDate);
        chats.append(chat);
    });
    if (!complete)
        return false;
    SortNewestFirst(chats, CompareViberOutByDate);
    CGlobalData::Publish(&CGlobalData::m_obLViberSession, chats);
    return true;
}
