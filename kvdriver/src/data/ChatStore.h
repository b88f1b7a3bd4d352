#pragma once

#include "BackupCategory.h"
#include "LocalFiles.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace kvsim
{
// A conversation handed out by a chat manager: its messages lie in one
// vector, built once per load, so their addresses stay put.
template <class IThread, class Message>
class SimThread : public IThread
{
public:
    virtual ~SimThread() = default;
    int GetMessageCount() override { return int(messages.size()); }
    Message* GetMessage(int index) override
    {
        return index >= 0 && index < int(messages.size()) ? &messages[std::size_t(index)] : nullptr;
    }

    std::vector<Message> messages;
};

// For chat apps whose attachments are no objects of their own.
struct NoAttachment
{
};

// Where a chat manager finds its conversations in the data.
struct ThreadsAccess
{
    std::function<const std::vector<ThreadRec>*(const DataModel&)> read;
    std::function<std::vector<ThreadRec>*(DataModel&)> write;
};

// The shape every chat manager shares (messages, WhatsApp, Viber, LINE,
// Kik and one WeChat account). T names the driver types and fills them:
//   IThread, Thread, Message, Attachment;
//   fillThread(Thread&, const ThreadRec&);
//   makeAttachment(LiveItems<Attachment>&, const FileRec&, const MessageRec&,
//                  const std::string& localPath) -> Attachment* (may be null);
//   fillMessage(Thread&, Message&, const MessageRec&, const std::vector<Attachment*>&,
//               const std::string& localPath);
//   kMessageHandles: messages can be named by erases.
template <class T>
class ChatStore : public BackupCategory
{
public:
    using IThread = typename T::IThread;
    using Thread = typename T::Thread;
    using Message = typename T::Message;
    using Attachment = typename T::Attachment;

    ChatStore(SimDevice* device, const QString& name, ThreadsAccess access, Failure failure)
        : BackupCategory(device, name, std::move(failure)), m_access(std::move(access))
    {
    }

protected:
    ITask* load(const QString& call)
    {
        return loadTask(call, [this](const DataModel& model) { build(m_access.read(model)); });
    }
    int count() const { return m_threads.count(); }
    IThread* thread(int index) const { return m_threads.at(index); }
    std::vector<Attachment*>* attachments() { return m_attachments.list(); }

    ITask* eraseThreads(const QString& call, const std::vector<IThread*>& items, CCallBack* callback)
    {
        auto write = m_access.write;
        return eraseTask(call, callback, items, &m_threads, [write](DataModel& model, const KeySet& keys) {
            if (std::vector<ThreadRec>* threads = write(model))
                removeKeys(*threads, keys);
        });
    }
    // Viber: the deleted messages of the named conversations.
    ITask* eraseDeletedOf(const QString& call, const std::vector<IThread*>& items, CCallBack* callback)
    {
        auto write = m_access.write;
        return eraseTask(call, callback, items, &m_threads, [write](DataModel& model, const KeySet& keys) {
            if (std::vector<ThreadRec>* threads = write(model)) {
                for (ThreadRec& thread : *threads) {
                    if (keys.count(thread.key))
                        removeIf(thread.messages, [](const MessageRec& m) { return m.deleted; });
                }
            }
        });
    }
    ITask* eraseAttachments(const QString& call, const std::vector<Attachment*>& items, CCallBack* callback)
    {
        auto write = m_access.write;
        return eraseTask(call, callback, items, &m_attachments, [write](DataModel& model, const KeySet& keys) {
            if (std::vector<ThreadRec>* threads = write(model)) {
                for (ThreadRec& thread : *threads) {
                    for (MessageRec& message : thread.messages)
                        removeKeys(message.attachments, keys);
                }
            }
        });
    }
    // WeChat: attachment messages named by their own address.
    ITask* eraseMessages(const QString& call, const std::vector<const Message*>& items, CCallBack* callback)
    {
        auto write = m_access.write;
        return eraseTask(call, callback, items, &m_messages, [write](DataModel& model, const KeySet& keys) {
            if (std::vector<ThreadRec>* threads = write(model)) {
                for (ThreadRec& thread : *threads)
                    removeKeys(thread.messages, keys);
            }
        });
    }
    ITask* eraseAll(const QString& call, CCallBack* callback)
    {
        auto write = m_access.write;
        return eraseAllTask(call, callback,
                            [this]() {
                                m_threads.dropAll();
                                m_attachments.dropAll();
                                m_messages.dropAll();
                            },
                            [write](DataModel& model) {
                                if (std::vector<ThreadRec>* threads = write(model))
                                    threads->clear();
                            });
    }

private:
    void build(const std::vector<ThreadRec>* threads)
    {
        m_threads.reset();
        m_attachments.reset();
        m_messages.reset();
        if (!threads)
            return;
        m_threads.reserve(threads->size());
        const QString folder = owner();
        for (const ThreadRec& record : *threads) {
            auto thread = std::make_unique<Thread>();
            T::fillThread(*thread, record);
            thread->messages.resize(record.messages.size());
            std::size_t index = 0;
            for (const MessageRec& message : record.messages) {
                std::vector<Attachment*> made;
                std::string localPath;
                for (const FileRec& file : message.attachments) {
                    localPath = LocalFiles::instance().copyOf(folder, file.key, file.name);
                    if (Attachment* attachment = T::makeAttachment(m_attachments, file, message, localPath)) {
                        m_attachments.add(attachment, file.key);
                        made.push_back(attachment);
                    }
                }
                Message& built = thread->messages[index++];
                T::fillMessage(*thread, built, message, made, localPath);
                if constexpr (T::kMessageHandles)
                    m_messages.add(&built, message.key);
            }
            m_threads.add(m_threads.keep(std::move(thread)), record.key);
        }
    }

    ThreadsAccess m_access;
    LiveItems<IThread> m_threads;
    LiveItems<Attachment> m_attachments;
    LiveItems<Message> m_messages;
};
} // namespace kvsim
