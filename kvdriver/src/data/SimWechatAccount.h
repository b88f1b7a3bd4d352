/*
 * Presents the conversations of one WeChat account through IWechat. WechatTraits builds the
 * threads and messages for ChatStore, and the manager's calls go on to that store. Link items are
 * owned by the thread while its messages only point at them, so a thread must outlive the use of
 * its messages.
 */
#pragma once

#include "ChatStore.h"
#include "WechatData.h"

#include <list>

namespace kvsim
{
class SimWechatThread : public SimThread<IWechatThread, CWechatMessage>
{
public:
    // The items of its link messages; a list keeps their addresses and
    // costs nothing while empty, as it is for most conversations.
    std::list<CWechatXmlItem> xmlItems;
};

struct WechatTraits
{
    using IThread = IWechatThread;
    using Thread = SimWechatThread;
    using Message = CWechatMessage;
    using Attachment = NoAttachment;
    // Callers hand message addresses back in EraseAttachments and SetMessagesChecked, which the
    // SMS, Viber and WhatsApp managers have no counterpart for.
    static constexpr bool kMessageHandles = true;

    static void fillThread(Thread& thread, const ThreadRec& record)
    {
        thread.strName = record.name;
        thread.strText1 = record.name;
        thread.strText2 = record.handle;
        thread.strText4 = record.avatar;
    }
    static Attachment* makeAttachment(LiveItems<Attachment>&, const FileRec&, const MessageRec&, const std::string&)
    {
        // Files get no object of their own; fillMessage writes their path and name into the
        // message.
        return nullptr;
    }
    // Media messages (3 picture, 34 voice, 43 video, 62 short video, 100049
    // file) carry the local copy; their content is the file name.
    static void fillMessage(Thread& thread, Message& built, const MessageRec& message,
                            const std::vector<Attachment*>&, const std::string& localPath)
    {
        // The flag is the reverse of sent: a sent message gives 0, a received one 1.
        built.nIsAccept = message.sent ? 0 : 1;
        // A record without a type becomes type 1.
        built.nMsgType = message.type ? message.type : 1;
        built.llTime = message.time;
        built.strContent = message.text;
        built.nIsDeleted = message.deleted ? 1 : 0;
        built.nIsChecked = 1;
        built.strText1 = message.emoji;
        built.strText3 = message.info;
        // Only the first attachment is shown, as the message has room for one name and one path.
        if (!message.attachments.empty()) {
            const std::string& name = message.attachments.front().name;
            built.strText8 = localPath;
            built.strText9 = localPath;
            // Must follow the copy of the text above: a picture "a.jpg" without text gets the
            // content "a.jpg", while existing text is kept.
            if (built.strContent.empty())
                built.strContent = name;
            if (built.nMsgType == 43 || built.nMsgType == 100049)
                built.strText7 = name;
        }
        for (const LinkRec& link : message.links) {
            // The item is put into the list before its address is taken; the address of a local
            // item would dangle once the loop moves on.
            thread.xmlItems.push_back(CWechatXmlItem());
            CWechatXmlItem& item = thread.xmlItems.back();
            item.strText1 = link.title;
            item.nValue1 = 5;
            item.strText2 = link.url;
            item.strText6 = link.desc;
            item.strText7 = link.extra;
            built.vXmlItems.push_back(&item);
        }
    }
};

// One WeChat account of the backup; its attachments are named by the
// addresses of their messages.
class SimWechatAccount : public IWechat, public ChatStore<WechatTraits>
{
public:
    SimWechatAccount(SimDevice* device, quint64 accountKey);
    virtual ~SimWechatAccount() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetThreadCount() override { return count(); }
    IWechatThread* GetThread(int index) override { return thread(index); }
    ITask* EraseItems(std::vector<IWechatThread*> items, CCallBack* callback) override
    {
        return eraseSelected(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
    ITask* EraseAttachments(std::vector<IWechat*> items, CCallBack* callback) override;
    int SetMessagesChecked(const std::vector<CWechatMessage*>& items, int checked) override
    {
        return setMessagesChecked(QStringLiteral("SetMessagesChecked"), items, checked);
    }
};
} // namespace kvsim
