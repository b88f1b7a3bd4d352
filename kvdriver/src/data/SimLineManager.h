/*
 * Presents the LINE chats in the device's data through the LINE manager interface. The traits fill
 * threads and messages for the shared chat store, and the manager forwards its calls there.
 */
#pragma once

#include "ChatStore.h"
#include "MessageData.h"

namespace kvsim
{
struct LineTraits
{
    using IThread = ILineSmsThread;
    using Thread = SimThread<ILineSmsThread, CLineMessage>;
    using Message = CLineMessage;
    using Attachment = NoAttachment;
    static constexpr bool kMessageHandles = false;

    static void fillThread(Thread& thread, const ThreadRec& record)
    {
        thread.llValue1 = record.key;
        thread.strText1 = record.handle;
        thread.strText2 = record.name;
    }
    // There are no attachment objects for this kind of chat; a message carries the local path of
    // its file instead.
    static Attachment* makeAttachment(LiveItems<Attachment>&, const FileRec&, const MessageRec&, const std::string&)
    {
        return nullptr;
    }
    // Without a type of its own: 0 a text, 1 a picture (its path in strText1).
    static void fillMessage(Thread&, Message& built, const MessageRec& message, const std::vector<Attachment*>&,
                            const std::string& localPath)
    {
        built.llTime = message.time;
        // The numbers differ from those of Kik: here a sent message is 0 and a received one 1.
        built.nDirection = message.sent ? 0 : 1;
        // A type set in the record wins: type 7 stays 7 even with an attachment, while type 0 with
        // one attachment becomes 1.
        built.nType = message.type ? message.type : (message.attachments.empty() ? 0 : 1);
        built.strText = message.text;
        built.nIsDeleted = message.deleted ? 1 : 0;
        built.strText1 = localPath;
    }
};

// LINE chats of the backup.
class SimLineManager : public ILineManager, public ChatStore<LineTraits>
{
public:
    explicit SimLineManager(SimDevice* device);
    virtual ~SimLineManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    ILineSmsThread* GetThread(int index) override { return thread(index); }
    ITask* EraseItems(std::vector<ILineSmsThread*> items, CCallBack* callback) override
    {
        return eraseThreads(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
