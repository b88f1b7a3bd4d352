/*
 * Presents the Kik chats in the device's data through the Kik manager interface. The traits tell
 * the shared chat store how a thread, a message and an attachment are filled from their records,
 * and the manager forwards each interface call to the store, naming the operation for those that
 * return a task.
 */
#pragma once

#include "ChatStore.h"
#include "MessageData.h"

namespace kvsim
{
struct KikTraits
{
    using IThread = IKikSmsThread;
    using Thread = SimThread<IKikSmsThread, CKikMessage>;
    using Message = CKikMessage;
    using Attachment = CKikAttachment;
    static constexpr bool kMessageHandles = false;

    static void fillThread(Thread& thread, const ThreadRec& record)
    {
        thread.llValue1 = record.key;
        thread.strText1 = record.handle;
        thread.strText2 = record.name;
    }
    // The live list owns the attachment; the pointer returned is borrowed and is good only while
    // that list keeps the object.
    static Attachment* makeAttachment(LiveItems<Attachment>& live, const FileRec& file, const MessageRec& message,
                                      const std::string& localPath)
    {
        auto attachment = std::make_unique<CKikAttachment>();
        // A negative size is reported as 0, since the field is unsigned.
        attachment->llValue1 = quint64(qMax<qint64>(0, file.size));
        attachment->nValue1 = 1;
        attachment->strFilePath = localPath;
        attachment->strText1 = file.name;
        // An attachment has no time of its own here and takes that of its message, as text.
        attachment->strText3 = std::to_string(message.time);
        return live.keep(std::move(attachment));
    }
    // A sent message has the direction and the type 2.
    static void fillMessage(Thread&, Message& built, const MessageRec& message,
                            const std::vector<Attachment*>& attachments, const std::string&)
    {
        built.strDate = std::to_string(message.time);
        built.nDirection = message.sent ? 2 : 1;
        built.nType = message.sent ? 2 : 1;
        built.strText = message.text;
        built.nIsDeleted = message.deleted ? 1 : 0;
        // A message points to its first attachment only, and to null when it has none.
        built.pAttachment = attachments.empty() ? nullptr : attachments.front();
        built.llValue1 = message.key;
    }
};

// Kik chats of the backup.
class SimKikManager : public IKikManager, public ChatStore<KikTraits>
{
public:
    explicit SimKikManager(SimDevice* device);
    virtual ~SimKikManager() = default;

    // The number passed in is not used; loading does not depend on it.
    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    IKikSmsThread* GetThread(int index) override { return thread(index); }
    std::vector<CKikAttachment*>* GetAttachments() override { return attachments(); }
    ITask* EraseItems(std::vector<IKikSmsThread*> items, CCallBack* callback) override
    {
        return eraseThreads(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAttachments(std::vector<CKikAttachment*> items, CCallBack* callback) override
    {
        return eraseAttachments(QStringLiteral("EraseAttachments"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
