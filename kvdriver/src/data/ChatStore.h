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
    // Viber: the deleted messages of the named conversations, or of every
    // conversation when none is named; the conversations stay.
    ITask* eraseDeletedOf(const QString& call, const std::vector<IThread*>& items, CCallBack* callback)
    {
        std::vector<const void*> named(items.begin(), items.end());
        return eraseDeleted(call, callback, false, named, !items.empty());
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
    // Sets the selected flag of live messages; other handles are traced.
    int setMessagesChecked(const QString& call, const std::vector<Message*>& items, int checked)
    {
        traceCall(call, int(items.size()));
        std::lock_guard<std::mutex> lock(m_mutex);
        int set = 0;
        for (Message* item : items) {
            quint64 key = 0;
            if (m_messages.find(item, &key)) {
                item->nIsChecked = checked ? 1 : 0;
                ++set;
            } else {
                ignored(call, item);
            }
        }
        return set;
    }
    // The selected messages of the conversations named; a conversation
    // whose messages are all selected goes whole.
    ITask* eraseSelected(const QString& call, const std::vector<IThread*>& items, CCallBack* callback)
    {
        auto write = m_access.write;
        std::vector<IThread*> named = items;
        return eraseDeletedTask(
            call, callback, int(items.size()),
            [this, named, call](const DataModel&, KeySet& keys) {
                for (IThread* item : named) {
                    quint64 threadKey = 0;
                    if (!m_threads.find(item, &threadKey)) {
                        ignored(call, item);
                        continue;
                    }
                    auto* thread = static_cast<Thread*>(item);
                    bool all = true;
                    for (const Message& message : thread->messages) {
                        quint64 key = 0;
                        if (message.nIsChecked && m_messages.find(&message, &key))
                            keys.insert(key);
                        else
                            all = false;
                    }
                    if (all) {
                        m_threads.take(item, &threadKey);
                        keys.insert(threadKey);
                    }
                }
            },
            [this](const KeySet& keys) { m_messages.dropKeys(keys); },
            [write](DataModel& model, const KeySet& keys) {
                if (std::vector<ThreadRec>* threads = write(model)) {
                    removeKeys(*threads, keys);
                    for (ThreadRec& thread : *threads)
                        removeKeys(thread.messages, keys);
                }
            });
    }
    // The deleted records of the category: deleted conversations go whole,
    // the other conversations lose their deleted messages and keep the rest.
    ITask* eraseAll(const QString& call, CCallBack* callback) { return eraseDeleted(call, callback, true, {}, false); }

    // Data size of what the keys name: message texts and attachments.
    static qint64 bytesOf(const std::vector<ThreadRec>* threads, const KeySet& keys)
    {
        qint64 bytes = 0;
        if (!threads)
            return bytes;
        for (const ThreadRec& thread : *threads) {
            const bool whole = keys.count(thread.key) > 0;
            for (const MessageRec& message : thread.messages) {
                if (!whole && !keys.count(message.key))
                    continue;
                bytes += qint64(message.text.size());
                for (const FileRec& file : message.attachments)
                    bytes += std::max<qint64>(0, file.size);
            }
        }
        return bytes;
    }
    // A deleted-records erase of the category shrinks this app's data.
    void chargeAppData(const std::string& appName)
    {
        auto read = m_access.read;
        chargeApp(appName, [read](const DataModel& model, const KeySet& keys) { return bytesOf(read(model), keys); });
    }

private:
    // named: the handles of the conversations to look at (all of them when
    // onlyNamed is false); wholeThreads: a deleted conversation goes whole.
    ITask* eraseDeleted(const QString& call, CCallBack* callback, bool wholeThreads,
                        const std::vector<const void*>& named, bool onlyNamed)
    {
        auto read = m_access.read;
        auto write = m_access.write;
        return eraseDeletedTask(
            call, callback, int(named.size()),
            [this, read, wholeThreads, named, onlyNamed, call](const DataModel& model, KeySet& keys) {
                KeySet chosen;
                for (const void* address : named) {
                    quint64 key = 0;
                    if (m_threads.take(address, &key))
                        chosen.insert(key);
                    else
                        ignored(call, address);
                }
                const std::vector<ThreadRec>* threads = read(model);
                if (!threads)
                    return;
                for (const ThreadRec& thread : *threads) {
                    if (onlyNamed && !chosen.count(thread.key))
                        continue;
                    const bool whole = wholeThreads && thread.deleted;
                    if (whole)
                        keys.insert(thread.key);
                    for (const MessageRec& message : thread.messages) {
                        if (!whole && !message.deleted)
                            continue;
                        keys.insert(message.key);
                        for (const FileRec& file : message.attachments)
                            keys.insert(file.key);
                    }
                }
            },
            [this](const KeySet& keys) {
                m_threads.dropKeys(keys);
                m_attachments.dropKeys(keys);
                m_messages.dropKeys(keys);
            },
            [write](DataModel& model, const KeySet& keys) {
                if (std::vector<ThreadRec>* threads = write(model)) {
                    removeKeys(*threads, keys);
                    for (ThreadRec& thread : *threads)
                        removeKeys(thread.messages, keys);
                }
            });
    }

    void build(const std::vector<ThreadRec>* threads)
    {
        m_threads.reset();
        m_attachments.reset();
        m_messages.reset();
        if (!threads)
            return;
        m_threads.reserve(threads->size());
        if constexpr (T::kMessageHandles) {
            std::size_t messages = 0;
            for (const ThreadRec& record : *threads)
                messages += record.messages.size();
            m_messages.reserve(messages);
        }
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
