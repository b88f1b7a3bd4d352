/*
 * Copies the driver's WhatsApp chats and its separate attachment list into the global store. Load
 * filters and sorts the messages of each thread, then sorts the chats by their newest message,
 * which the first sort has put in front. It publishes both lists only at the end, so a cancelled
 * load leaves neither behind.
 */
#include "CProcessLoadWhatsAppTask.h"

#include "CGlobalData.h"
#include "MessageData.h"

namespace {
const QString kPattern = QStringLiteral("MM/dd/yyyy HH:mm:ss");

bool Usable(const CWhatsAppAttachment* attachment)
{
    // Null is accepted and gives false, so callers can pass the driver's pointer without testing
    // it first.
    return attachment && attachment->nValue1 != 0 && attachment->llValue1 != 0;
}

// The attachment's fields; its date is left to the caller.
OTHER_APP_ATTACHMENT Attachment(const CWhatsAppAttachment& from)
{
    // The ID is left to the caller too; Load sets it only for entries of the separate list.
    OTHER_APP_ATTACHMENT to;
    to.strText1 = CProcessLoadDataTask::Text(from.strText1);
    to.nValue1 = from.nValue1;
    to.llValue1 = from.llValue1;
    to.strFileName = CProcessLoadDataTask::Text(from.strFileName);
    to.strText2 = CProcessLoadDataTask::Text(from.strText2);
    to.strFilePath = CProcessLoadDataTask::Text(from.strFilePath);
    to.strText3 = CProcessLoadDataTask::Text(from.strText3);
    return to;
}
} // namespace

bool CompareWhatsAppInByDate(const OTHER_APP_INFO& a, const OTHER_APP_INFO& b)
{
    return a.nTime > b.nTime;
}

bool CompareWhatsAppOutByDate(const OTHER_APP& a, const OTHER_APP& b)
{
    // first() needs a non-empty list, so an empty chat is ordered neither before nor after
    // another. Load never passes one in.
    if (a.vMessage.isEmpty() || b.vMessage.isEmpty())
        return false;
    return CompareWhatsAppInByDate(a.vMessage.first(), b.vMessage.first());
}

CProcessLoadWhatsAppTask::CProcessLoadWhatsAppTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadWhatsAppTask", complete, type)
{
}

void CProcessLoadWhatsAppTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) {
        data.m_obLWhatsAppSession.clear();
        data.m_obLWhatsAppAttachment.clear();
    });
}

bool CProcessLoadWhatsAppTask::Load(IBackupDataManager* backup)
{
    IWhatsAppManager* manager = OpenCategory(backup, &IBackupDataManager::GetWhatsAppManager);
    if (!manager)
        return true;

    QList<OTHER_APP> chats;
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        IWhatsAppSmsThread* thread = manager->GetThread(i);
        if (!thread)
            return;
        OTHER_APP chat;
        chat.nID = quint64(reinterpret_cast<quintptr>(thread));
        chat.strName = Text(thread->strName);
        chat.strUserID = Text(thread->strUserID);
        chat.bIsDeleted = thread->nIsDeleted != 0;
        const int count = thread->GetMessageCount();
        for (int j = 0; j < count; ++j) {
            const CWhatsAppMessage* item = thread->GetMessage(j);
            // A message without text stays if it has an attachment pointer, even when Usable
            // rejects that attachment below; it then appears without attachment details.
            if (!item || (item->strText.empty() && !item->pAttachment))
                continue;
            if (!Keep(item->nIsDeleted != 0))
                continue;
            OTHER_APP_INFO message;
            // The displayed date comes from the driver's text, while sorting uses the separate
            // numeric nTime set below.
            message.strDate = DateText(TextSeconds(Text(item->strDate)), kPattern);
            message.bIsSent = item->nIsSent != 0;
            message.nValue1 = item->nValue1;
            message.nType = item->nType;
            message.strText = Text(item->strText);
            message.strText1 = Text(item->strText1);
            message.bIsDeleted = item->nIsDeleted != 0;
            message.nTime = quint32(item->nTime);
            if (Usable(item->pAttachment)) {
                message.bHasAttachment = true;
                message.stAttachment = Attachment(*item->pAttachment);
                message.stAttachment.strDate = DateText(TextSeconds(Text(item->pAttachment->strDate)), kPattern);
            }
            chat.vMessage.append(message);
        }
        // This return skips only the current thread, whose messages were all filtered out.
        if (chat.vMessage.isEmpty())
            return;
        // A stable sort keeps the driver's order for messages with equal times.
        std::stable_sort(chat.vMessage.begin(), chat.vMessage.end(), CompareWhatsAppInByDate);
        chats.append(chat);
    });
    if (!complete)
        return false;
    SortNewestFirst(chats, CompareWhatsAppOutByDate);

    QList<OTHER_APP_ATTACHMENT> attachments;
    // A null list is no failure: the chats are still published, with an empty attachment list.
    if (const std::vector<CWhatsAppAttachment*>* items = manager->GetAttachments()) {
        for (const CWhatsAppAttachment* item : *items) {
            // Leaving here discards the finished chats as well, since neither list has been
            // published.
            if (Cancelled())
                return false;
            if (!Usable(item))
                continue;
            OTHER_APP_ATTACHMENT attachment = Attachment(*item);
            attachment.nID = quint64(reinterpret_cast<quintptr>(item));
            // The driver's date text is kept as it is here, unlike the reformatted date of an
            // attachment inside a message.
            attachment.strDate = Text(item->strDate);
            attachments.append(attachment);
        }
    }
    CGlobalData::Publish(&CGlobalData::m_obLWhatsAppSession, chats);
    CGlobalData::Publish(&CGlobalData::m_obLWhatsAppAttachment, attachments);
    return true;
}
