/*
 * Copies the driver's WeChat accounts, sessions and messages into the store's own objects. Clear
 * frees the previous load, then Load runs the driver's tasks, walks accounts, threads and
 * messages, filters and sorts them, and publishes the finished lists in one go. Until then Load
 * owns the new sessions and must free them when cancelled. The ids given out are addresses of
 * driver objects, which WeChatMessageFlags turns back into pointers.
 */
#include "CProcessLoadWeChatTask.h"

#include "CGlobalData.h"
#include "WechatData.h"

#include <QDebug>

#include <algorithm>

namespace {
// Types whose message ids go into the account's attachment list. Message has already dropped those
// of type 3, 43 or 62 without strText8 and those of type 100049 without a known document name;
// type 34 passes unchecked.
bool IsAttachmentType(int type)
{
    return type == 3 || type == 34 || type == 43 || type == 62 || type == 100049;
}

bool HasXmlItems(int type)
{
    return type == 49 || type == 40049 || type == 60049 || type == 70049 || type == 90049;
}

// Looks for the extension anywhere in the name and ignores case, so "Report.DOCX" matches through
// "doc". An empty name matches nothing.
bool IsKnownDocument(const QString& name)
{
    for (const char* extension : {"pdf", "ppt", "doc", "xls", "zip"}) {
        if (name.contains(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void DeleteSession(WeChatSession* session)
{
    if (!session->vWeChatMsgs.isEmpty())
        qDebug() << "pSession->vWeChatMsgs.size()===" << session->vWeChatMsgs.size();
    qDeleteAll(session->vWeChatMsgs);
    delete session;
}

// Accounts are held by value, so just the sessions and their messages need deleting.
void DeleteAccounts(const QList<WeChatAccount>& accounts)
{
    for (const WeChatAccount& account : accounts) {
        for (WeChatSession* session : account.vSession)
            DeleteSession(session);
    }
}

// The message as the store keeps it, or null when the filters drop it.
WeChatSMSInfo* Message(const CWechatMessage& item, int index)
{
    auto* message = new WeChatSMSInfo;
    // The id is the driver object's address, so it means something only while the driver keeps
    // that message.
    message->nID = quint64(reinterpret_cast<quintptr>(&item));
    message->nIndex = index;
    message->nIsAccept = item.nIsAccept;
    message->nMsgType = item.nMsgType;
    message->bIsDeleted = item.nIsDeleted != 0;
    message->bIsChecked = item.nIsChecked != 0;
    message->llTime = item.llTime;
    // DateText counts from the start of 2001: an llTime of 86400 becomes 978393600 seconds since
    // 1970, shown as 01/02/2001 00:00:00 where local time is UTC.
    message->strDate = CProcessLoadDataTask::DateText(quint32(quint64(item.llTime)), QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    message->strContent = CProcessLoadDataTask::Text(item.strContent);
    message->strText1 = CProcessLoadDataTask::Text(item.strText1);
    message->strText8 = CProcessLoadDataTask::Text(item.strText8);
    message->strText9 = CProcessLoadDataTask::Text(item.strText9);
    message->strText3 = CProcessLoadDataTask::Text(item.strText3);
    message->strText4 = CProcessLoadDataTask::Text(item.strText4);
    message->strText5 = CProcessLoadDataTask::Text(item.strText5);
    message->strText6 = CProcessLoadDataTask::Text(item.strText6);
    if (item.nIsDeleted == 1)
        qDebug() << "WeChat from me (1 is accept, 0 is send)" << item.nIsAccept;
    const int type = item.nMsgType;
    if (HasXmlItems(type)) {
        for (const CWechatXmlItem* from : item.vXmlItems) {
            if (!from)
                continue;
            auto* xml = new WeChatSMSXml;
            xml->strText1 = CProcessLoadDataTask::Text(from->strText1);
            xml->nValue1 = from->nValue1;
            xml->strText2 = CProcessLoadDataTask::Text(from->strText2);
            xml->strText6 = CProcessLoadDataTask::Text(from->strText6);
            xml->strText7 = CProcessLoadDataTask::Text(from->strText7);
            message->vXml.push_back(xml);
        }
    }
    if (type == 43 || type == 100049)
        message->strText7 = CProcessLoadDataTask::Text(item.strText7);
    const bool noMedia = (type == 3 || type == 43 || type == 62) && message->strText8.isEmpty();
    // strText7 is filled just above for this type, so the name test has to come after that copy.
    const bool noDocument = type == 100049 && !IsKnownDocument(message->strText7);
    if (noMedia || noDocument) {
        // None of the types dropped here is in HasXmlItems, so vXml is still empty and no item is
        // left behind.
        delete message;
        return nullptr;
    }
    return message;
}
} // namespace

CProcessLoadWeChatTask::CProcessLoadWeChatTask(Complete complete, ERASE_TYPE type)
    : CProcessLoadDataTask("CProcessLoadWeChatTask", complete, type)
{
}

void CProcessLoadWeChatTask::Clear()
{
    // The store owns the previous load's objects; they are freed on the GUI
    // thread, where pages use them, when the lists are emptied.
    CGlobalData::Update([](CGlobalData& data) {
        // This copy keeps the session pointers reachable after the store's list is cleared, so the
        // store stops listing the sessions before they are deleted.
        const QList<WeChatAccount> accounts = data.m_obLWeChatAccount;
        data.m_obLWeChatAccount.clear();
        data.m_obLWeChatAttachment.clear();
        DeleteAccounts(accounts);
    });
}

bool CProcessLoadWeChatTask::Load(IBackupDataManager* backup)
{
    IWechatAccountManager* manager = nullptr;
    backup->GetWechatAccoutManager(&manager);
    if (!manager) {
        qDebug() << "GetWechatAccoutManager failed!";
        // True although nothing was read: ProcessTask then still calls the completion, and the
        // page sees the emptied lists. Only a cancel returns false.
        return true;
    }
    ITask* load = manager->LoadWechatAccountData(0);
    if (!load) {
        qDebug() << "LoadWechatAccountData failed!";
        return true;
    }
    // The account count is read after this run, since the run is what loads the accounts.
    load->Run();
    const int accountCount = manager->GetCount();
    qDebug() << "nNum====" << accountCount;

    QList<WeChatAccount> accounts;
    QList<WeChatAttachmentAccount> attachmentAccounts;
    for (int k = 0; k < accountCount; ++k) {
        IWechat* wechat = manager->GetAccount(k);
        if (!wechat)
            continue;
        WeChatAccount account;
        WeChatAttachmentAccount attachments;
        account.nAccountID = quint64(reinterpret_cast<quintptr>(wechat));
        attachments.nAccountID = account.nAccountID;
        // The driver's index, which can differ from the position in the published list when
        // accounts are skipped.
        attachments.nValue1 = k;
        ITask* accountLoad = wechat->LoadData(0);
        if (!accountLoad)
            continue;
        accountLoad->Run();

        // Sessions without a kept message wait here, because the session sort below reads each
        // session's first message.
        QVector<WeChatSession*> empty;
        const int threadCount = wechat->GetThreadCount();
        for (int t = 0; t < threadCount; ++t) {
            // Checked once per thread. Nothing has been published yet, so the finished accounts
            // and both groups of the current account's sessions are freed here. A cancel after the
            // last thread still publishes, but ProcessTask then withholds the completion.
            if (Cancelled()) {
                DeleteAccounts(accounts);
                for (WeChatSession* session : account.vSession + empty)
                    DeleteSession(session);
                return false;
            }
            IWechatThread* thread = wechat->GetThread(t);
            if (!thread)
                continue;
            auto* session = new WeChatSession;
            session->nAccountID = account.nAccountID;
            session->nID = quint64(reinterpret_cast<quintptr>(thread));
            session->strName = Text(thread->strName);
            session->nValue1 = thread->nValue1;
            session->strText1 = Text(thread->strText1);
            session->strText2 = Text(thread->strText2);
            session->strText3 = Text(thread->strText3);
            session->strText4 = Text(thread->strText4);
            session->strText5 = Text(thread->strText5);
            const int messageCount = thread->GetMessageCount();
            for (int j = 0; j < messageCount; ++j) {
                const CWechatMessage* item = thread->GetMessage(j);
                // With eEraseTypeDeleted just the deleted messages pass, with eEraseTypePrivate
                // just the others.
                if (!item || !Keep(item->nIsDeleted != 0))
                    continue;
                // Passes the driver's index j, so nIndex still gives the driver's position after
                // filtering and sorting.
                WeChatSMSInfo* message = Message(*item, j);
                if (!message)
                    continue;
                session->vWeChatMsgs.append(message);
                // Ids are collected before the sort, so the attachment list follows the driver's
                // order, thread by thread.
                if (IsAttachmentType(message->nMsgType))
                    attachments.obLAttachmentID.append(message->nID);
            }
            if (session->vWeChatMsgs.isEmpty()) {
                empty.append(session);
                continue;
            }
            // Newest message first; equal times keep the driver's order.
            std::stable_sort(session->vWeChatMsgs.begin(), session->vWeChatMsgs.end(),
                             [](const WeChatSMSBase* a, const WeChatSMSBase* b) { return a->llTime > b->llTime; });
            account.vSession.append(session);
        }
        // Newest first message first; equal times keep the driver's order.
        std::stable_sort(account.vSession.begin(), account.vSession.end(),
                         [](const WeChatSession* a, const WeChatSession* b) {
                             // The first message is the newest, as each session was sorted above:
                             // a session whose newest time is 900 goes before one with 500.
                             return a->vWeChatMsgs.first()->llTime > b->vWeChatMsgs.first()->llTime;
                         });
        // Empty sessions follow the sorted ones, in the driver's order.
        account.vSession += empty;
        // Both lists grow together, so equal positions refer to the same account. An account whose
        // sessions are all empty is still published.
        if (!account.vSession.isEmpty()) {
            accounts.append(account);
            attachmentAccounts.append(attachments);
        }
    }
    // The store owns the objects from here on.
    CGlobalData::Publish(&CGlobalData::m_obLWeChatAccount, accounts);
    CGlobalData::Publish(&CGlobalData::m_obLWeChatAttachment, attachmentAccounts);
    return true;
}
