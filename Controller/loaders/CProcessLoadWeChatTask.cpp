/*
 * Copies the driver's WeChat accounts, sessions and messages into the global store, together with
 * a per-account list of message IDs that carry attachments. Load builds heap objects linked by raw
 * pointers: it owns them until they are published, and has to free them itself when cancelled.
 * After that the store holds them until the next Clear takes the whole list out. ProcessTask frees
 * that old list only once the base class run is over, through FreePrevious.
 */
#include "CProcessLoadWeChatTask.h"
#include "LogCategories.h"

#include "CGlobalData.h"
#include "WechatData.h"

#include <QDebug>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
bool IsAttachmentType(int type)
{
    // These types put a message's ID into the account's attachment list. Type 100049 belongs here
    // although HasXmlItems leaves it out.
    return type == 3 || type == 34 || type == 43 || type == 62 || type == 100049;
}

bool HasXmlItems(int type)
{
    return type == 49 || type == 40049 || type == 60049 || type == 70049 || type == 90049;
}

bool IsKnownDocument(const QString& name)
{
    for (const char* extension : {"pdf", "ppt", "doc", "xls", "zip"}) {
        // The match may fall anywhere in the name and ignores case, so "Report.DOCX" passes
        // through "doc". An empty name matches nothing.
        if (name.contains(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A stable sort, larger key first. A few items (the messages of most
// conversations) are sorted in place; longer lists by their keys read once
// into one array, instead of reading them through the items again at every
// comparison.
template <typename T, typename Key>
void NewestFirst(QVector<T*>& list, Key key)
{
    // Up to this length the insertion sort below runs without allocating anything.
    const int kInPlace = 16;
    T** items = list.data();
    if (list.size() <= kInPlace) {
        for (int i = 1; i < list.size(); ++i) {
            T* item = items[i];
            const auto itemKey = key(item);
            int at = i;
            // The strict comparison stops at an equal key, which keeps the sort stable. With keys
            // 5, 9, 5 the 9 moves to the front and the second 5 stays behind the first.
            for (; at > 0 && key(items[at - 1]) < itemKey; --at)
                items[at] = items[at - 1];
            items[at] = item;
        }
        return;
    }
    using Entry = std::pair<decltype(key(items[0])), int>;
    // Each entry pairs a key with its original index. The index breaks ties, so std::sort gives a
    // stable result although it isn't stable itself.
    std::vector<Entry> order;
    order.reserve(std::size_t(list.size()));
    for (int i = 0; i < list.size(); ++i)
        order.emplace_back(key(items[i]), i);
    // Equal keys keep their places: the earlier item first.
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    // The pointers are collected in a second array first, since writing straight into items would
    // overwrite some that are still to be read.
    std::vector<T*> sorted;
    sorted.reserve(order.size());
    for (const Entry& entry : order)
        sorted.push_back(items[entry.second]);
    std::copy(sorted.begin(), sorted.end(), items);
}

void DeleteSession(WeChatSession* session)
{
    if (!session->vWeChatMsgs.isEmpty())
        qCDebug(lcController, "pSession->vWeChatMsgs.size()=== %d", session->vWeChatMsgs.size());
    // The vector holds plain pointers, so deleting the session alone would leave its messages
    // allocated.
    qDeleteAll(session->vWeChatMsgs);
    delete session;
}

void DeleteAccounts(const QList<WeChatAccount>& accounts)
{
    // Copies of a WeChatAccount share the same session pointers, so this may run on only one copy
    // of the list.
    for (const WeChatAccount& account : accounts) {
        for (WeChatSession* session : account.vSession)
            DeleteSession(session);
    }
}

// The message as the store keeps it, or null when the filters drop it.
WeChatSMSInfo* Message(const CWechatMessage& item, int index)
{
    // The caller takes ownership of the returned object; on the null path it is deleted here.
    auto* message = new WeChatSMSInfo;
    // The ID is the address of the driver's message. WeChatAttachmentReader turns it back into a
    // pointer, so it is useful only as long as the driver keeps that object.
    message->nID = quint64(reinterpret_cast<quintptr>(&item));
    // This is the position in the driver's thread, counted before filtering: if message 1 is
    // dropped, the kept ones carry 0 and 2.
    message->nIndex = index;
    message->nIsAccept = item.nIsAccept;
    message->nMsgType = item.nMsgType;
    message->bIsDeleted = item.nIsDeleted != 0;
    message->bIsChecked = item.nIsChecked != 0;
    message->llTime = item.llTime;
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
        qCDebug(lcController) << "WeChat from me (1 is accept, 0 is send)" << item.nIsAccept;
    const int type = item.nMsgType;
    // Other types leave vXml empty, even if the driver supplies items.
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
    // This has to precede the document check below, which reads strText7.
    if (type == 43 || type == 100049)
        message->strText7 = CProcessLoadDataTask::Text(item.strText7);
    // Types 3, 43 and 62 are dropped when strText8 is empty. Type 34 also counts as an attachment
    // but is kept without one. Type 100049 is judged by its name: "a.pdf" stays, "a.txt" goes.
    const bool noMedia = (type == 3 || type == 43 || type == 62) && message->strText8.isEmpty();
    const bool noDocument = type == 100049 && !IsKnownDocument(message->strText7);
    if (noMedia || noDocument) {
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

void CProcessLoadWeChatTask::ProcessTask()
{
    // The base run has to come first: freeing earlier could delete objects that pages still show.
    CProcessLoadDataTask::ProcessTask();
    FreePrevious();
}

void CProcessLoadWeChatTask::Clear()
{
    // The store owns the previous load's objects. Its lists are emptied at
    // once, on the GUI thread where pages read them; the objects are freed
    // there too, but only after the load's end signal (or its cancel), when
    // pages have let go of them and the new load no longer allocates beside
    // the freeing.
    auto previous = std::make_shared<QList<WeChatAccount>>();
    // The member and the queued function share the list, so it stays alive until both have let go
    // of it.
    m_pPrevious = previous;
    CGlobalData::Update([previous](CGlobalData& data) {
        // The new list is empty, so the swap empties the store and takes over the old accounts
        // without copying or freeing anything. The attachment list holds only IDs and can simply
        // be cleared.
        previous->swap(data.m_obLWeChatAccount);
        data.m_obLWeChatAttachment.clear();
    });
}

void CProcessLoadWeChatTask::FreePrevious()
{
    // Nothing is pending when Clear has not run since the last call.
    if (!m_pPrevious)
        return;
    // Moving leaves the member null, so a second call cannot free the same accounts again.
    std::shared_ptr<QList<WeChatAccount>> previous = std::move(m_pPrevious);
    CGlobalData::Update([previous](CGlobalData&) {
        DeleteAccounts(*previous);
        // The pointers are dangling after the deletion, so the list drops them at once.
        previous->clear();
    });
}

bool CProcessLoadWeChatTask::Load(IBackupDataManager* backup)
{
    // A missing manager or load task still returns true, with nothing published. False is returned
    // only on cancel.
    IWechatAccountManager* manager = nullptr;
    backup->GetWechatAccoutManager(&manager);
    if (!manager) {
        qCDebug(lcController) << "GetWechatAccoutManager failed!";
        return true;
    }
    ITask* load = manager->LoadWechatAccountData(0);
    if (!load) {
        qCDebug(lcController) << "LoadWechatAccountData failed!";
        return true;
    }
    // The account data is loaded by this run, so the count is read after it.
    load->Run();
    const int accountCount = manager->GetCount();
    qCDebug(lcController) << "nNum====" << accountCount;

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
        // This is the driver's account index, not the position in the published list. If account 0
        // yields no sessions, account 1 is published first but still carries 1.
        attachments.nValue1 = k;
        ITask* accountLoad = wechat->LoadData(0);
        // No session has been allocated for this account yet, so skipping it leaves nothing to
        // free.
        if (!accountLoad)
            continue;
        accountLoad->Run();

        // Sessions without messages are kept apart, because the session sort below calls first()
        // on every list it is given.
        QVector<WeChatSession*> empty;
        const int threadCount = wechat->GetThreadCount();
        // A negative count from the driver is treated as zero for the reservation, and the loop
        // then does not run.
        account.vSession.reserve(qMax(0, threadCount));
        for (int t = 0; t < threadCount; ++t) {
            // Nothing has been published yet, so three groups must be freed here: the finished
            // accounts, this account's sessions, and the empty ones not yet joined to them. Cancel
            // is tested once per thread, so a long thread is copied to its end first.
            if (Cancelled()) {
                DeleteAccounts(accounts);
                for (WeChatSession* session : qAsConst(account.vSession))
                    DeleteSession(session);
                for (WeChatSession* session : qAsConst(empty))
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
            // The same text twice (a name shown as it is) shares one string.
            session->strText1 = thread->strText1 == thread->strName ? session->strName : Text(thread->strText1);
            session->strText2 = Text(thread->strText2);
            session->strText3 = Text(thread->strText3);
            session->strText4 = Text(thread->strText4);
            session->strText5 = Text(thread->strText5);
            const int messageCount = thread->GetMessageCount();
            session->vWeChatMsgs.reserve(qMax(0, messageCount));
            for (int j = 0; j < messageCount; ++j) {
                const CWechatMessage* item = thread->GetMessage(j);
                if (!item || !Keep(item->nIsDeleted != 0))
                    continue;
                WeChatSMSInfo* message = Message(*item, j);
                if (!message)
                    continue;
                session->vWeChatMsgs.append(message);
                // Only messages that passed the filters get here, so each listed ID has a stored
                // message. The IDs follow the driver's order, as they are collected before the
                // sort.
                if (IsAttachmentType(message->nMsgType))
                    attachments.obLAttachmentID.append(message->nID);
            }
            // Room reserved for messages the filters dropped goes back.
            if (session->vWeChatMsgs.size() < session->vWeChatMsgs.capacity() / 2)
                session->vWeChatMsgs.squeeze();
            if (session->vWeChatMsgs.isEmpty()) {
                empty.append(session);
                continue;
            }
            // Newest message first; equal times keep the driver's order.
            NewestFirst(session->vWeChatMsgs, [](const WeChatSMSBase* message) { return message->llTime; });
            account.vSession.append(session);
        }
        // Newest first message first; equal times keep the driver's order.
        NewestFirst(account.vSession, [](const WeChatSession* session) { return session->vWeChatMsgs.first()->llTime; });
        // Sessions without messages go after the dated ones, in the driver's order.
        account.vSession += empty;
        // Both lists grow together, so the same position in each refers to the same account.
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
