/*
 * Presents the WhatsApp chats of the backup through IWhatsAppManager. WhatsAppTraits turns the
 * records into the interface's own thread, message and attachment types for ChatStore, which does
 * the work behind the manager's calls. Attachments are built as separate objects, and a message
 * only points at one of them.
 */
#pragma once

#include "ChatStore.h"
#include "MessageData.h"

namespace kvsim
{
struct WhatsAppTraits
{
    using IThread = IWhatsAppSmsThread;
    using Thread = SimThread<IWhatsAppSmsThread, CWhatsAppMessage>;
    using Message = CWhatsAppMessage;
    using Attachment = CWhatsAppAttachment;
    static constexpr bool kMessageHandles = false;

    static void fillThread(Thread& thread, const ThreadRec& record)
    {
        thread.strName = record.name;
        thread.strUserID = record.handle;
        thread.nIsDeleted = record.deleted ? 1 : 0;
    }
    // The attachment takes its time from the message that carries it, and its name, path and time
    // each go into two fields, which must stay equal.
    static Attachment* makeAttachment(LiveItems<Attachment>& live, const FileRec& file, const MessageRec& message,
                                      const std::string& localPath)
    {
        auto attachment = std::make_unique<CWhatsAppAttachment>();
        attachment->strText1 = file.name;
        attachment->nValue1 = 1;
        // The size is at least 1: a record with size 0 or a negative one is shown as 1 byte, and
        // the cast never sees a negative number.
        attachment->llValue1 = quint64(qMax<qint64>(1, file.size));
        attachment->strFileName = file.name;
        attachment->strText2 = localPath;
        attachment->strFilePath = localPath;
        attachment->strText3 = std::to_string(message.time);
        attachment->strDate = std::to_string(message.time);
        // The live items own the attachment from here on; the returned pointer is valid only while
        // they keep it.
        return live.keep(std::move(attachment));
    }
    static void fillMessage(Thread&, Message& built, const MessageRec& message,
                            const std::vector<Attachment*>& attachments, const std::string&)
    {
        built.strDate = std::to_string(message.time);
        built.nIsSent = message.sent ? 1 : 0;
        built.nType = message.type;
        built.strText = message.text;
        built.nIsDeleted = message.deleted ? 1 : 0;
        // A message has room for one attachment, so the first is taken, and null marks a message
        // without any. The pointer does not own it.
        built.pAttachment = attachments.empty() ? nullptr : attachments.front();
        built.nTime = int(message.time);
    }
};

// WhatsApp chats of the backup.
class SimWhatsAppManager : public IWhatsAppManager, public ChatStore<WhatsAppTraits>
{
public:
    explicit SimWhatsAppManager(SimDevice* device);
    virtual ~SimWhatsAppManager() = default;

    ITask* LoadData(int) override { return load(QStringLiteral("LoadData")); }
    int GetCount() override { return count(); }
    IWhatsAppSmsThread* GetThread(int index) override { return thread(index); }
    std::vector<CWhatsAppAttachment*>* GetAttachments() override { return attachments(); }
    ITask* EraseItems(std::vector<IWhatsAppSmsThread*> items, CCallBack* callback) override
    {
        return eraseThreads(QStringLiteral("EraseItems"), items, callback);
    }
    ITask* EraseAttachments(std::vector<CWhatsAppAttachment*> items, CCallBack* callback) override
    {
        return eraseAttachments(QStringLiteral("EraseAttachments"), items, callback);
    }
    ITask* EraseAll(CCallBack* callback) override { return eraseAll(QStringLiteral("EraseAll"), callback); }
};
} // namespace kvsim
