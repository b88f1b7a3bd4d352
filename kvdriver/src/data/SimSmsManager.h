/*
 * Presents the text messages of the backup through ISmsManager. SmsTraits tells ChatStore how to
 * turn thread, message and file records into the objects a caller sees, and SimSmsManager forwards
 * the interface calls to that store under their own names. Callers get raw pointers, while the
 * built attachments belong to the LiveItems they are kept in.
 */
#pragma once

#include "ChatStore.h"
#include "MessageData.h"

namespace kvsim
{
// The getters read plain fields that SmsTraits::fillMessage sets; until then a message has no
// text, time zero and both flags off.
class SimSmsMessage : public ISmsMessage
{
public:
    virtual ~SimSmsMessage() = default;
    long long GetDate() override { return date; }
    int IsSent() override { return sent; }
    std::string GetText() override { return text; }
    int IsDeleted() override { return deleted; }

    long long date = 0;
    int sent = 0;
    std::string text;
    int deleted = 0;
};

class SimSmsThread : public SimThread<ISmsThread, SimSmsMessage>
{
public:
    std::string GetHandles() override { return handles; }

    std::string handles;
};

// An attachment with its one file entry.
struct SmsAttachmentObject
{
    // vFiles of the attachment points at the file beside it, so the pair must not be copied or
    // moved once linked.
    SMSAttachment attachment;
    SMSAttachmentFile file;
};

struct SmsTraits
{
    using IThread = ISmsThread;
    using Thread = SimSmsThread;
    using Message = SimSmsMessage;
    using Attachment = SMSAttachment;
    static constexpr bool kMessageHandles = false;

    static void fillThread(Thread& thread, const ThreadRec& record) { thread.handles = record.handle; }
    static Attachment* makeAttachment(LiveItems<Attachment>& live, const FileRec& file, const MessageRec& message,
                                      const std::string& localPath)
    {
        // Allocated before the address of its file is taken, so handing over the unique_ptr later
        // leaves that address valid.
        auto object = std::make_unique<SmsAttachmentObject>();
        object->file.strPath = localPath;
        object->file.strFileName = file.name;
        object->attachment.vFiles.push_back(&object->file);
        object->attachment.llTime = message.time;
        object->attachment.strFileName = file.name;
        // The whole object is kept, not just the part returned, because the file entry must live
        // as long as the attachment.
        return &live.keep(std::move(object))->attachment;
    }
    static void fillMessage(Thread&, Message& built, const MessageRec& message,
                            const std::vector<Attachment*>& attachments, const std::string&)
    {
        // The local path parameter is ignored here, as each attachment already carries its own
        // path.
        built.vAttachments = attachments;
        built.date = message.time;
        built.sent = message.sent ? 1 : 0;
        built.text = message.text;
        built.deleted = message.deleted ? 1 : 0;
    }
};

// Text messages of the backup.
class SimSmsManager : public ISmsManager, public ChatStore<SmsTraits>
{
public:
    explicit SimSmsManager(SimDevice* device);
    virtual ~SimSmsManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    ISmsThread* GetThread(int index) override { return thread(index); }
    std::vector<SMSAttachment*>* GetAttachments() override { return attachments(); }
    ITask* EraseItems(std::vector<ISmsThread*> items, CCallBack* callback) override
    {
        return eraseThreads(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAttachments(std::vector<SMSAttachment*> items, CCallBack* callback) override
    {
        return eraseAttachments(QStringLiteral("EraseAttachments"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
