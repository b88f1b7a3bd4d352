/*
 * Presents the Viber chats of the backup through IViberManager. ViberTraits copies thread and
 * message records into the interface's own types, and ChatStore does the loading, counting and
 * erasing behind the manager's calls. There are no attachment objects: a message with a file
 * carries only the path of the local copy.
 */
#pragma once

#include "ChatStore.h"
#include "MessageData.h"

namespace kvsim
{
struct ViberTraits
{
    using IThread = IViberSmsThread;
    using Thread = SimThread<IViberSmsThread, CViberMessage>;
    using Message = CViberMessage;
    using Attachment = NoAttachment;
    static constexpr bool kMessageHandles = false;

    static void fillThread(Thread& thread, const ThreadRec& record)
    {
        thread.strUserID = record.handle;
        thread.llValue1 = record.key;
        thread.strDisplayName = record.name;
    }
    static Attachment* makeAttachment(LiveItems<Attachment>&, const FileRec&, const MessageRec&, const std::string&)
    {
        // Null is the regular answer here; fillMessage ignores the attachment list and puts the
        // local path into strText3 instead.
        return nullptr;
    }
    static void fillMessage(Thread&, Message& built, const MessageRec& message, const std::vector<Attachment*>&,
                            const std::string& localPath)
    {
        built.llID = message.key;
        // The time leaves as decimal text, so 1500 becomes "1500", and the direction below as a
        // word instead of a flag.
        built.strDate = std::to_string(message.time);
        built.strType = message.sent ? "sent" : "received";
        built.strText3 = localPath;
        built.strText = message.text;
        built.nIsDeleted = message.deleted ? 1 : 0;
        built.nValue1 = message.type;
    }
};

// Viber chats of the backup.
class SimViberManager : public IViberManager, public ChatStore<ViberTraits>
{
public:
    explicit SimViberManager(SimDevice* device);
    virtual ~SimViberManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    IViberSmsThread* GetThread(int index) override { return thread(index); }
    ITask* EraseItems(std::vector<IViberSmsThread*> items, CCallBack* callback) override
    {
        return eraseThreads(QStringLiteral("EraseItems"), items, callback);
    }
    // Only the deleted messages of the chats go; the chats stay.
    ITask* EraseDeletedItems(std::vector<IViberSmsThread*> items, CCallBack* callback) override
    {
        return eraseDeletedOf(QStringLiteral("EraseDeletedItems"), items, callback);
    }
};
} // namespace kvsim
