/*
 * Loads message threads and a separate list of message attachments into the store. Load goes
 * through the address book load first, since sessions get contact names for their handles, then
 * walks the threads with a cancel check before each. Messages are sorted within a session before
 * the sessions are sorted by their newest message. Both lists are published at the end, so a
 * cancel noticed on the way publishes neither.
 */
#include "CProcessLoadSMSTask.h"

#include "CContactNameCache.h"
#include "CGlobalData.h"
#include "CProcessLoadAddressBookTask.h"
#include "MessageData.h"

namespace {
const QChar kObjectReplacement(0xFFFC);
const QString kMessagePattern = QStringLiteral("MM/dd/yyyy HH:mm:ss");
} // namespace

bool CompareMSGInByDate(const SMS_MESSAGE& a, const SMS_MESSAGE& b)
{
    return a.llTime > b.llTime;
}

bool CompareMSGOutByDate(const SMS_SESSION& a, const SMS_SESSION& b)
{
    // first() needs a list that is not empty. Load stores no session without messages, so its sort
    // always compares newest messages.
    if (a.obLMessage.isEmpty() || b.obLMessage.isEmpty())
        return false;
    return CompareMSGInByDate(a.obLMessage.first(), b.obLMessage.first());
}

CProcessLoadSMSTask::CProcessLoadSMSTask(Complete complete)
    : CProcessLoadDataTask("CProcessLoadSMSTask", complete)
{
}

void CProcessLoadSMSTask::Clear()
{
    CGlobalData::Update([](CGlobalData& data) {
        data.m_obLSmsSession.clear();
        data.m_obLSmsAccessory.clear();
    });
}

bool CProcessLoadSMSTask::Load(IBackupDataManager* backup)
{
    // A false result ends the load before any thread is read, and ProcessTask then skips the
    // completion.
    if (!CProcessLoadAddressBookTask::LoadOnce(this))
        return false;
    ISmsManager* manager = OpenCategory(backup, &IBackupDataManager::GetSmsManager);
    if (!manager)
        return true;

    CContactNameCache names;
    QList<SMS_SESSION> sessions;
    const bool complete = Walk(manager->GetCount(), true, [&](int i) {
        ISmsThread* thread = manager->GetThread(i);
        if (!thread)
            return;
        SMS_SESSION session;
        session.nID = quint64(reinterpret_cast<quintptr>(thread));
        session.strAddress = Text(thread->GetHandles());
        // split returns at least one element, so last() is valid even for an empty address. "a,b,"
        // splits into "a", "b" and an empty text, which is removed; an empty address ends up with
        // no handles.
        QStringList handles = session.strAddress.split(QLatin1Char(','));
        if (handles.last().isEmpty())
            handles.removeLast();  // nothing follows a trailing ","
        for (const QString& handle : qAsConst(handles)) {
            // The comma waits until there is some name text, so empty names at the front add no
            // separator: an empty name and then "Ann" give "Ann".
            if (!session.strContactName.isEmpty())
                session.strContactName += QLatin1Char(',');
            session.strContactName += names.NameOf(handle);
        }
        const int count = thread->GetMessageCount();
        for (int j = 0; j < count; ++j) {
            ISmsMessage* item = thread->GetMessage(j);
            if (!item)
                continue;
            SMS_MESSAGE message;
            message.strText = Text(item->GetText());
            // The whole text is dropped, not just the placeholder character; the message itself
            // stays, with its attachments.
            if (message.strText.contains(kObjectReplacement))
                message.strText.clear();
            for (const SMSAttachment* attachment : item->vAttachments) {
                // The path comes from the first file, so an attachment without one is passed over.
                // The empty test must precede front(), which is undefined on an empty vector.
                if (!attachment || attachment->vFiles.empty() || !attachment->vFiles.front())
                    continue;
                STSmsMessageAttachmentInfo info;
                info.strFileName = Text(attachment->strFileName);
                info.strFilePath = Text(attachment->vFiles.front()->strPath);
                message.obLAttachment.append(info);
            }
            const long long date = item->GetDate();
            message.llTime = quint64(date);
            // The date text uses the low 32 bits, while llTime keeps the full value for sorting.
            message.strDate = DateText(quint32(quint64(date)), kMessagePattern);
            message.bIsSent = item->IsSent() != 0;
            message.bIsDeleted = item->IsDeleted() != 0;
            session.obLMessage.append(message);
        }
        if (session.obLMessage.isEmpty())
            return;
        // Puts the newest message first, where CompareMSGOutByDate looks for it.
        SortNewestFirst(session.obLMessage, CompareMSGInByDate);
        sessions.append(session);
    });
    if (!complete)
        return false;

    // In the grid's shape here, so the scan page converts nothing at the end.
    QList<PHOTO_INFO> accessories;
    // Covers the manager's whole attachment list, not just those met in the threads above. The
    // name shown here is the first file's, while a message's own attachments use the attachment's
    // name.
    if (const std::vector<SMSAttachment*>* attachments = manager->GetAttachments()) {
        for (const SMSAttachment* attachment : *attachments) {
            // Nothing has been published yet, so returning here leaves both lists as Clear left
            // them.
            if (Cancelled())
                return false;
            if (!attachment || attachment->vFiles.empty() || !attachment->vFiles.front())
                continue;
            PHOTO_INFO info;
            info.nID = quint64(reinterpret_cast<quintptr>(attachment));
            info.strFilePath = Text(attachment->vFiles.front()->strPath);
            info.strFileName = Text(attachment->vFiles.front()->strFileName);
            info.llTime = qint64(quint64(attachment->llTime));
            info.strDate = DateText(quint32(quint64(attachment->llTime)), QStringLiteral("yyyy-MM-dd"));
            // An attachment in the grid is marked deleted and not yet placed.
            info.bIsDeleted = true;
            info.bFlag = false;
            accessories.append(info);
        }
    }
    // Relies on the sort within each session above; sessions whose newest messages have the same
    // time keep the driver's order.
    SortNewestFirst(sessions, CompareMSGOutByDate);
    CGlobalData::Publish(&CGlobalData::m_obLSmsSession, sessions);
    CGlobalData::Publish(&CGlobalData::m_obLSmsAccessory, accessories);
    return true;
}
