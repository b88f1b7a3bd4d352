/*
 * Loads Kik chats with their messages, and a separate list of all attachments, into the store.
 * Load first walks the threads, keeping messages of one deleted state and noting which message
 * time belongs to which attachment. The attachment list is built after that, because it takes its
 * times from those notes. Messages are sorted within a chat before the chats are sorted, and both
 * lists are published at the end.
 */
#include "CProcessLoadKikTask.h"

#include "CGlobalData.h"
#include "MessageData.h"

#include <QHash>

namespace {
KIK_ATTACHMENT Attachment(const CKikAttachment& from)
{
    KIK_ATTACHMENT to;
    // The id is the address of the driver's object, so a message's copy and the list's copy of the
    // same attachment share it.
    to.nID = quint64(reinterpret_cast<quintptr>(&from));
    to.llValue1 = from.llValue1;
    to.nValue1 = from.nValue1;
    to.strFilePath = CProcessLoadDataTask::Text(from.strFilePath);
    to.strText1 = CProcessLoadDataTask::Text(from.strText1);
    to.strText2 = CProcessLoadDataTask::Text(from.strText2);
    to.strText3 = CProcessLoadDataTask::Text(from.strText3);
    return to;
}
} // namespace

bool CompareKikInByDate(const KIK_SMS_INFO& a, const KIK_SMS_INFO& b)
{
    return a.nTime > b.nTime;
}

bool CompareKikOutByDate(const KIK_SMS& a, const KIK_SMS& b)
{
    // first() needs a list that is not empty. Load appends no chat without messages, so its own
    // sort does not take this branch.
    if (a.vMessage.isEmpty() || b.vMessage.isEmpty())
        return false;
    return CompareKikInByDate(a.vMessage.first(), b.vMessage.first());
}

CProcessLoadKikTask::CProcessLoadKikTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadKikTask", complete, type)
{
}

void CProcessLoadKikTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) {
        data.m_obLKikSession.clear();
        data.m_obLKikAttachment.clear();
    });
}

bool CProcessLoadKikTask::Load(IBackupDataManager* backup)
{
    IKikManager* manager = OpenCategory(backup, &IBackupDataManager::GetKikManager);
    if (!manager)
        return true;

    QList<KIK_SMS> chats;
    QHash<const CKikAttachment*, QString> messageTimes;   // attachment -> time text of its message
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        IKikSmsThread* thread = manager->GetThread(i);
        if (!thread)
            return;
        KIK_SMS chat;
        CopyThreadFields(chat, thread);
        chat.strText6 = Text(thread->strText6);
        const int count = thread->GetMessageCount();
        for (int j = 0; j < count; ++j) {
            const CKikMessage* item = thread->GetMessage(j);
            // Noted before the filter below, so an attachment is dated even when its message is
            // left out. If two messages hold the same attachment, the later one read wins.
            if (item && item->pAttachment)
                messageTimes.insert(item->pAttachment, Text(item->strDate));
            // A message needs text or an attachment. Keep then passes deleted messages for
            // eEraseTypeDeleted and the others for any other type.
            if (!item || (item->strText.empty() && !item->pAttachment) || !Keep(item->nIsDeleted != 0))
                continue;
            KIK_SMS_INFO message;
            // The driver gives the time as decimal text: "86400.7" becomes 86400, one day after
            // the start of 2001 in UTC.
            const quint32 seconds = TextSeconds(Text(item->strDate));
            message.nTime = seconds;
            message.strDate = DateText(seconds, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
            message.nDirection = item->nDirection;
            message.nValue1 = item->nValue1;
            message.nType = item->nType;
            message.strText = Text(item->strText);
            message.strText1 = Text(item->strText1);
            message.bIsDeleted = item->nIsDeleted != 0;
            if (item->pAttachment)
                message.stAttachment = Attachment(*item->pAttachment);
            message.strText2 = Text(item->strText2);
            message.llValue1 = item->llValue1;
            chat.vMessage.append(message);
        }
        if (chat.vMessage.isEmpty())
            return;
        // Puts the newest message first, which is the one CompareKikOutByDate reads.
        std::stable_sort(chat.vMessage.begin(), chat.vMessage.end(), CompareKikInByDate);
        chats.append(chat);
    });
    if (!complete)
        return false;

    QList<KIK_ATTACHMENT> attachments;
    if (const std::vector<CKikAttachment*>* items = manager->GetAttachments()) {
        for (const CKikAttachment* item : *items) {
            // This loop runs outside Walk and so makes its own cancel check. Nothing is published
            // yet, so both lists stay empty together.
            if (Cancelled())
                return false;
            if (!item)
                continue;
            // Dated by the message that holds it (none: no date).
            KIK_ATTACHMENT attachment = Attachment(*item);
            // This is the message's time as the driver wrote it, not a formatted date.
            attachment.strText4 = messageTimes.value(item);
            attachments.append(attachment);
        }
    }
    SortNewestFirst(chats, CompareKikOutByDate);
    CGlobalData::Publish(&CGlobalData::m_obLKikSession, chats);
    CGlobalData::Publish(&CGlobalData::m_obLKikAttachment, attachments);
    return true;
}
